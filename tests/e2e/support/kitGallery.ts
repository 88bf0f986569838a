// The kit gallery page, served by Vite for the suites that look at the kit.
// It is never built into the program.
import react from '@vitejs/plugin-react';
import { join } from 'node:path';
import type { Browser } from 'playwright-core';
import { createServer, type ViteDevServer } from 'vite';
import { afterAll, beforeAll } from 'vitest';
import { launchChromium } from '../../../interface/testing/chromium.mjs';

const repository = join(import.meta.dirname, '../../..');

interface GalleryServer {
  url: string;
  close(): Promise<void>;
}

async function serveKitGallery(): Promise<GalleryServer> {
  const server: ViteDevServer = await createServer({
    configFile: false,
    root: join(repository, 'tests/e2e/kitGallery'),
    publicDir: join(repository, 'interface/public'),
    plugins: [react()],
    logLevel: 'warn',
    server: { host: '127.0.0.1', port: 0, fs: { allow: [repository] }, hmr: false, watch: null },
  });
  await server.listen();
  const address = server.httpServer?.address();
  if (!address || typeof address === 'string') throw new Error('the gallery server has no port');
  return { url: `http://127.0.0.1:${address.port}/`, close: () => server.close() };
}

/** The gallery served and a Chromium for the suite, started before the suite's own `beforeAll` hooks and closed after its `afterAll` hooks. */
export function gallerySuite(): { readonly url: string; readonly browser: Browser } {
  let gallery: GalleryServer | undefined;
  let browser: Browser | undefined;
  beforeAll(async () => {
    gallery = await serveKitGallery();
    browser = await launchChromium();
  }, 120_000);
  afterAll(async () => {
    await browser?.close();
    await gallery?.close();
  });
  const started = () => {
    if (!gallery || !browser) throw new Error('the suite has not started its gallery yet');
    return { gallery, browser };
  };
  return {
    get url() {
      return started().gallery.url;
    },
    get browser() {
      return started().browser;
    },
  };
}
