// Builds the benchmark page, with the Library it measures, into $BENCH_PAGE_OUT.
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

export default defineConfig({
  root: fileURLToPath(new URL('./page', import.meta.url)),
  publicDir: fileURLToPath(new URL('../../interface/public', import.meta.url)),
  plugins: [react()],
  // A profiled run takes React's profiling build, which reports each commit's rendering time.
  resolve: { alias: process.env.BENCH_PROFILE === '1' ? [{ find: /^react-dom$/, replacement: 'react-dom/profiling' }] : [] },
  logLevel: 'warn',
  // A profiled run keeps the functions' names, so that its profile tells where the time goes.
  build: { outDir: process.env.BENCH_PAGE_OUT, emptyOutDir: true, target: 'es2022', minify: process.env.BENCH_PROFILE !== '1' },
});
