import { defineConfig } from 'vitest/config';

// Interface logic tests sit beside their modules. Suites that need the real
// host start it themselves (interface/testing/realHost.ts).
export default defineConfig({
  test: {
    include: ['interface/**/*.test.ts', 'interface/**/*.test.tsx'],
    environment: 'node',
    testTimeout: 30000,
    hookTimeout: 60000,
  },
});
