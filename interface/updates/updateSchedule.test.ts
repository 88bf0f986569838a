import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { UpdateInfo, UpdatePrefs } from './updateCommands';
import {
  CHECK_AGE_SECONDS,
  announceUpdate,
  isCheckDue,
  onUpdateAvailable,
  shouldOffer,
  startUpdateChecks,
  type ScheduleHost,
} from './updateSchedule';

const prefs = (over: Partial<UpdatePrefs> = {}): UpdatePrefs => ({ auto: true, last_check: null, later: null, ...over });
const info = (version: string): UpdateInfo => ({ version, date: null, notes: '' });
const NOW = 1_800_000_000;

describe('isCheckDue', () => {
  it.each([
    ['never checked', prefs(), true],
    ['checked a day ago', prefs({ last_check: NOW - CHECK_AGE_SECONDS }), true],
    ['checked a second short of a day ago', prefs({ last_check: NOW - CHECK_AGE_SECONDS + 1 }), false],
    ['automatic checks off', prefs({ auto: false }), false],
  ])('%s', (_, given, expected) => {
    expect(isCheckDue(given, NOW)).toBe(expected);
  });
});

describe('shouldOffer', () => {
  it.each([
    ['nothing found', null, prefs(), false],
    ['an update', info('1.4.0'), prefs(), true],
    ['the version put off', info('1.4.0'), prefs({ later: '1.4.0' }), false],
    ['a newer one than the version put off', info('1.4.1'), prefs({ later: '1.4.0' }), true],
  ])('%s', (_, update, given, expected) => {
    expect(shouldOffer(update, given)).toBe(expected);
  });
});

describe('the update handler', () => {
  it('is one per window, and an old unregister leaves the newer one', () => {
    const first = vi.fn();
    const second = vi.fn();
    const unregisterFirst = onUpdateAvailable(first);
    const unregisterSecond = onUpdateAvailable(second);
    unregisterFirst();
    announceUpdate(info('1.4.0'));
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledOnce();
    unregisterSecond();
    announceUpdate(info('1.4.0'));
    expect(second).toHaveBeenCalledOnce();
  });
});

describe('startUpdateChecks', () => {
  let stored: UpdatePrefs;
  let now: number;
  let found: UpdateInfo | null;
  let host: ScheduleHost & { checkForUpdate: ReturnType<typeof vi.fn> };
  let offered: UpdateInfo[];
  let unregister: () => void;

  beforeEach(() => {
    vi.useFakeTimers();
    stored = prefs();
    now = NOW;
    found = null;
    offered = [];
    host = {
      getUpdatePrefs: async () => stored,
      checkForUpdate: vi.fn(async () => {
        stored = { ...stored, last_check: now };
        return found;
      }),
      nowSeconds: () => now,
    };
    unregister = onUpdateAvailable((update) => offered.push(update));
  });

  afterEach(() => {
    unregister();
    vi.useRealTimers();
  });

  const advance = async (ms: number) => {
    now += Math.floor(ms / 1000);
    await vi.advanceTimersByTimeAsync(ms);
  };

  it('checks 5 seconds after the start, even with a check an hour old', async () => {
    stored = prefs({ last_check: NOW - 3600 });
    const stop = startUpdateChecks(host);
    await advance(4_999);
    expect(host.checkForUpdate).not.toHaveBeenCalled();
    await advance(1);
    expect(host.checkForUpdate).toHaveBeenCalledOnce();
    stop();
  });

  it('then checks on the hourly tick only once the last check is a day old', async () => {
    const stop = startUpdateChecks(host);
    await advance(5_000);
    expect(host.checkForUpdate).toHaveBeenCalledTimes(1);
    await advance(23 * 3_600_000);
    expect(host.checkForUpdate).toHaveBeenCalledTimes(1);
    await advance(3_600_000);
    expect(host.checkForUpdate).toHaveBeenCalledTimes(2);
    stop();
  });

  it('never checks with automatic checks off', async () => {
    stored = prefs({ auto: false });
    const stop = startUpdateChecks(host);
    await advance(3 * 86_400_000);
    expect(host.checkForUpdate).not.toHaveBeenCalled();
    stop();
  });

  it('offers a version put off only once a newer one is out', async () => {
    stored = prefs({ later: '1.4.0' });
    found = info('1.4.0');
    const stop = startUpdateChecks(host);
    await advance(5_000);
    expect(offered).toEqual([]);
    found = info('1.4.1');
    await advance(86_400_000);
    expect(offered).toEqual([info('1.4.1')]);
    stop();
  });

  it('drops the answer of a check still running when stopped', async () => {
    let answer: (update: UpdateInfo) => void = () => {};
    host.checkForUpdate.mockImplementation(() => new Promise<UpdateInfo>((resolve) => (answer = resolve)));
    const stop = startUpdateChecks(host);
    await advance(5_000);
    stop();
    answer(info('1.4.0'));
    await vi.runAllTimersAsync();
    expect(offered).toEqual([]);
  });

  it('stays silent when a check fails, and the next tick tries again', async () => {
    host.checkForUpdate.mockRejectedValueOnce('the update service answered 500');
    found = info('1.4.0');
    const stop = startUpdateChecks(host);
    await advance(5_000);
    expect(offered).toEqual([]);
    await advance(3_600_000);
    expect(offered).toEqual([info('1.4.0')]);
    stop();
  });
});
