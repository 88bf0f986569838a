import { defineConfig } from 'vitest/config';

// Whole-application suites: each file starts its own host and browser.
export default defineConfig({
  test: {
    include: ['tests/e2e/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60000,
    hookTimeout: 60000,
    maxWorkers: 3,
  },
});
