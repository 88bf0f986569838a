import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startRealHost, type RealHost } from '../testing/realHost';
import { uiLog } from './uiLog';

let host: RealHost;

beforeAll(async () => {
  host = await startRealHost();
});

afterAll(async () => {
  await host?.stop();
});

const logText = () => host.logText();

describe('uiLog against the host', () => {
  it('writes "ui: …" at WARN for a warning and at ERROR for an error', async () => {
    uiLog('warn', 'status sound failed to load: EncodingError');
    uiLog('error', 'boom — main.js:3');
    await expect.poll(logText, { timeout: 10000 }).toMatch(/\[WARN\] ui: status sound failed to load: EncodingError\n/);
    await expect.poll(logText, { timeout: 10000 }).toMatch(/\[ERROR\] ui: boom — main\.js:3\n/);
  });
});
