// Builds a benchmark's page ($BENCH_PAGE_ROOT), with the interface modules it
// measures, into $BENCH_PAGE_OUT.
import { defineConfig } from 'vite';

export default defineConfig({
  root: process.env.BENCH_PAGE_ROOT,
  logLevel: 'warn',
  build: { outDir: process.env.BENCH_PAGE_OUT, emptyOutDir: true, target: 'es2022' },
});
