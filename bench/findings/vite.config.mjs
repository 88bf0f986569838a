// Builds the findings benchmark's page, with the scan worker it runs, into $BENCH_PAGE_OUT.
import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

export default defineConfig({
  root: fileURLToPath(new URL('./page', import.meta.url)),
  logLevel: 'warn',
  build: { outDir: process.env.BENCH_PAGE_OUT, emptyOutDir: true, target: 'es2022' },
  worker: { format: 'es' },
});
