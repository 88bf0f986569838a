// The player page, built once per suite and served on the host's own origin
// through the browser context, so that its socket and its media addresses
// reach the real host exactly as the program's page does.
import react from '@vitejs/plugin-react';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { build } from 'vite';
import { launchChromium } from '../../../interface/testing/chromium.mjs';
import type { App } from './app';

const repository = join(import.meta.dirname, '../../..');
const BASE = '/player-page/';
const TYPES: Record<string, string> = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.woff2': 'font/woff2' };

export interface PlayerPages {
  /** Opens the page at this size in a new browser context that holds the launch cookie. */
  open(size?: { width: number; height: number }): Promise<Page>;
  close(): Promise<void>;
}

export async function buildPlayerPages(app: App): Promise<PlayerPages> {
  const outDir = mkdtempSync(join(tmpdir(), 'quillmar-player-page-'));
  await build({
    configFile: false,
    root: join(repository, 'tests/e2e/playerPage'),
    publicDir: join(repository, 'interface/public'),
    base: BASE,
    plugins: [react()],
    logLevel: 'warn',
    build: { outDir, emptyOutDir: true, minify: false },
  });
  // A page the context answers itself has no address of its own, so Chromium
  // would count it as public and keep it from the loopback host.
  const browser: Browser = await launchChromium(['--disable-features=LocalNetworkAccessChecks']);
  return {
    async open(size = { width: 1440, height: 900 }) {
      const context = await browser.newContext({ viewport: size });
      await context.route(`${app.origin}${BASE}**`, (route) => {
        const path = decodeURIComponent(new URL(route.request().url()).pathname.slice(BASE.length)) || 'index.html';
        try {
          const body = readFileSync(join(outDir, path));
          return route.fulfill({ status: 200, body, contentType: TYPES[extname(path)] ?? 'application/octet-stream' });
        } catch {
          return route.fulfill({ status: 404, body: '' });
        }
      });
      const page = await context.newPage();
      // The program's own page hands out the launch cookie that the socket needs.
      await page.goto(`${app.origin}/index.html?token=${app.token}`);
      await page.goto(`${app.origin}${BASE}index.html`);
      await page.locator('.player-page').waitFor();
      return page;
    },
    async close() {
      await browser.close();
      rmSync(outDir, { recursive: true, force: true });
    },
  };
}
