import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('./host', () => ({ callCommand: vi.fn(() => Promise.resolve(null)) }));

// The limit and the last line belong to one page load: every test starts a fresh module.
async function freshPage() {
  vi.resetModules();
  const host = await import('./host');
  const { uiLog } = await import('./uiLog');
  const callCommand = vi.mocked(host.callCommand);
  callCommand.mockClear();
  const sent = () => callCommand.mock.calls.map(([, args]) => (args as { message: string }).message);
  return { uiLog, callCommand, sent };
}

describe('uiLog', () => {
  beforeEach(() => vi.clearAllMocks());

  it('sends level and message through ui_log', async () => {
    const { uiLog, callCommand } = await freshPage();
    uiLog('warn', 'status sound failed: x');
    expect(callCommand).toHaveBeenCalledWith('ui_log', { level: 'warn', message: 'status sound failed: x' });
  });

  it('does not send the last line again, but does after another one', async () => {
    const { uiLog, sent } = await freshPage();
    uiLog('error', 'a');
    uiLog('error', 'a');
    uiLog('warn', 'b');
    uiLog('error', 'a');
    expect(sent()).toEqual(['a', 'b', 'a']);
  });

  it('sends the first 50 lines of a page load; dropped repeats do not count', async () => {
    const { uiLog, sent } = await freshPage();
    for (let i = 0; i < 60; i += 1) {
      uiLog('error', `line ${i}`);
      uiLog('error', `line ${i}`);
    }
    expect(sent()).toEqual(Array.from({ length: 50 }, (_, i) => `line ${i}`));
  });

  it('ignores a failing host and still counts the line', async () => {
    const { uiLog, callCommand, sent } = await freshPage();
    callCommand.mockRejectedValue(new Error('Command ui_log not found'));
    expect(() => uiLog('error', 'first')).not.toThrow();
    uiLog('error', 'first');
    expect(sent()).toEqual(['first']);
    await Promise.resolve();
  });
});
