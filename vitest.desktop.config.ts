import { defineConfig } from 'vitest/config';

// Desktop suites: each file starts its own display, WebKitWebDriver and
// program (tests/desktop/support/desktop.ts).
export default defineConfig({
  test: {
    include: ['tests/desktop/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60000,
    // A page that boots or redraws slowly on a busy machine is still waited for.
    expect: { poll: { timeout: 10000 } },
    hookTimeout: 90000,
    maxWorkers: 2,
  },
});
