import { defineConfig } from 'vitest/config';

// Interface logic tests sit beside their modules, the tools' beside theirs. Suites that need the real
// host start it themselves (interface/testing/realHost.ts).
export default defineConfig({
  test: {
    include: ['interface/**/*.test.ts', 'interface/**/*.test.tsx', 'tools/**/*.test.ts'],
    environment: 'node',
    testTimeout: 30000,
    hookTimeout: 60000,
  },
});
