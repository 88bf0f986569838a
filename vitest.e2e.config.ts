import { availableParallelism } from 'node:os';
import { defineConfig } from 'vitest/config';

// Whole-application suites: each file starts its own host and browser, two
// processes busy at once, so half the machine's cores run files side by side.
export default defineConfig({
  test: {
    include: ['tests/e2e/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60000,
    // A page that boots or redraws slowly on a busy machine is still waited for.
    expect: { poll: { timeout: 10000 } },
    hookTimeout: 60000,
    maxWorkers: Math.max(1, Math.floor(availableParallelism() / 2)),
  },
});
