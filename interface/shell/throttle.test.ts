import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { throttleByKey } from './throttle';

describe('throttleByKey', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('runs at 0 and 400 ms; the skipped call at 200 ms does not move the window', () => {
    const runs: number[] = [];
    const start = performance.now();
    const press = () => throttleByKey('zoom-in', () => runs.push(performance.now() - start));
    press();
    vi.advanceTimersByTime(200);
    press();
    vi.advanceTimersByTime(200);
    press();
    expect(runs).toEqual([0, 400]);
  });

  it('keeps keys apart', () => {
    const ran: string[] = [];
    throttleByKey('undo-a', () => ran.push('a'));
    throttleByKey('undo-b', () => ran.push('b'));
    throttleByKey('undo-a', () => ran.push('a again'));
    expect(ran).toEqual(['a', 'b']);
  });
});
