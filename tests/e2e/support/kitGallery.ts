// The kit gallery page, served by Vite for the suites that look at the kit.
// It is never built into the program.
import react from '@vitejs/plugin-react';
import { join } from 'node:path';
import { createServer, type ViteDevServer } from 'vite';

const repository = join(import.meta.dirname, '../../..');

export interface GalleryServer {
  url: string;
  close(): Promise<void>;
}

export async function serveKitGallery(): Promise<GalleryServer> {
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
