import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { QueueTimeoutError, createWriteQueue, runWithTimeout } from './writeQueue';

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

function deferred<T = void>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

describe('runWithTimeout', () => {
  it('answers the job when it settles in time', async () => {
    await expect(runWithTimeout(async () => 7, 1000)).resolves.toBe(7);
  });

  it('fails with the translated time-out error when the job does not settle', async () => {
    const outcome = runWithTimeout(() => new Promise<never>(() => {}), 1000);
    const caught = outcome.catch((error: unknown) => error);
    await vi.advanceTimersByTimeAsync(1000);
    const error = await caught;
    expect(error).toBeInstanceOf(QueueTimeoutError);
    expect(error).toMatchObject({
      name: 'QueueTimeoutError',
      message: 'The change took too long and was stopped. Try again.',
    });
  });
});

describe('the write queue', () => {
  it('runs jobs one at a time, in order, each caller getting its own outcome', async () => {
    const queue = createWriteQueue();
    const log: string[] = [];
    const first = deferred();
    const a = queue.run(async () => {
      log.push('a starts');
      await first.promise;
      log.push('a ends');
      return 'a';
    });
    const b = queue.run(async () => {
      log.push('b starts');
      throw new Error('b broke');
    });
    const c = queue.run(() => {
      log.push('c runs');
      return 'c';
    });
    expect(queue.pending).toBe(3);
    await vi.advanceTimersByTimeAsync(10);
    expect(log).toEqual(['a starts']);
    first.resolve();
    await expect(a).resolves.toBe('a');
    await expect(b).rejects.toThrow('b broke');
    await expect(c).resolves.toBe('c');
    expect(log).toEqual(['a starts', 'a ends', 'b starts', 'c runs']);
    expect(queue.pending).toBe(0);
  });

  it('goes on with the next job after one that times out, without waiting for it', async () => {
    const queue = createWriteQueue(60_000);
    const stuck = deferred();
    const log: string[] = [];
    const slow = queue.run(async () => {
      await stuck.promise;
      log.push('slow finished late');
    });
    const slowOutcome = slow.catch((error: unknown) => error);
    const next = queue.run(async () => {
      log.push('next');
      return 'done';
    });
    await vi.advanceTimersByTimeAsync(59_999);
    expect(log).toEqual([]);
    expect(queue.pending).toBe(2);
    await vi.advanceTimersByTimeAsync(1);
    expect(await slowOutcome).toBeInstanceOf(QueueTimeoutError);
    await expect(next).resolves.toBe('done');
    expect(queue.pending).toBe(0);
    stuck.resolve();
    await vi.advanceTimersByTimeAsync(0);
    expect(log).toEqual(['next', 'slow finished late']);
  });

  it('idle settles once every job queued so far has settled', async () => {
    const queue = createWriteQueue();
    const gate = deferred();
    let idle = false;
    void queue.run(() => gate.promise);
    void queue.run(() => Promise.reject(new Error('no'))).catch(() => {});
    void queue.idle().then(() => {
      idle = true;
    });
    await vi.advanceTimersByTimeAsync(10);
    expect(idle).toBe(false);
    gate.resolve();
    await vi.advanceTimersByTimeAsync(0);
    expect(idle).toBe(true);
  });
});
