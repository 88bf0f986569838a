import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// The interface is built into dist/, which the host embeds.
export default defineConfig({
  root: 'interface',
  publicDir: 'public',
  plugins: [react()],
  build: { outDir: '../dist', emptyOutDir: true, target: 'es2022', assetsInlineLimit: 0 },
  server: { port: 1420, strictPort: true },
});
