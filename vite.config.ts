import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';
import { collectLicences } from './tools/licences.mjs';

// The open-source notices, gathered at build time into a script of their own
// that the page loads only when they are shown.
function licences(): Plugin {
  const id = 'virtual:licences';
  return {
    name: 'quillmar-licences',
    resolveId: (source) => (source === id ? `\0${id}` : null),
    load: (resolved) => (resolved === `\0${id}` ? `export default ${JSON.stringify(collectLicences(process.cwd()))};` : null),
  };
}

// The interface is built into dist/, which the host embeds.
export default defineConfig({
  root: 'interface',
  publicDir: 'public',
  plugins: [react(), licences()],
  build: { outDir: '../dist', emptyOutDir: true, target: 'es2022', assetsInlineLimit: 0, cssCodeSplit: false },
  // The scan worker starts as a module worker, so it is built as one.
  worker: { format: 'es' },
  server: { port: 1420, strictPort: true },
});
