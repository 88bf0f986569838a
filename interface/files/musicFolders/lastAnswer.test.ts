import { describe, expect, it } from 'vitest';
import type { PlaceIndexOut } from '../../scan/records';
import { lastAnswer } from './lastAnswer';

const index = (root: string): PlaceIndexOut => ({ root, audio: [], projects: [], archives: [] });

describe('the last answer', () => {
  it('answers the same indexes and key from memory, and computes again when either changes', async () => {
    let calls = 0;
    const offers = lastAnswer(async (indexes: readonly PlaceIndexOut[], key: string) => `${(calls += 1)} ${key} ${indexes.length}`);
    const indexes = [index('/a')];
    expect(await offers(indexes, 'k')).toBe('1 k 1');
    expect(await offers([...indexes], 'k')).toBe('1 k 1');
    expect(await offers(indexes, 'other')).toBe('2 other 1');
    expect(await offers([index('/a')], 'other')).toBe('3 other 1');
  });

  it('forgets a failed answer, so the next call with the same indexes computes again', async () => {
    let failures = 1;
    const offers = lastAnswer(async () => {
      if (failures > 0) {
        failures -= 1;
        throw new Error('The scan worker stopped.');
      }
      return 'offers';
    });
    const indexes = [index('/a')];
    await expect(offers(indexes, 'k')).rejects.toThrow('The scan worker stopped.');
    expect(await offers(indexes, 'k')).toBe('offers');
  });

  it('keeps a newer answer when an older one fails after it', async () => {
    let failOld: (error: Error) => void = () => {};
    let calls = 0;
    const offers = lastAnswer((_indexes: readonly PlaceIndexOut[], key: string) => {
      calls += 1;
      return key === 'old' ? new Promise<string>((_, reject) => (failOld = reject)) : Promise.resolve(key);
    });
    const indexes = [index('/a')];
    const old = offers(indexes, 'old');
    expect(await offers(indexes, 'new')).toBe('new');
    failOld(new Error('late'));
    await expect(old).rejects.toThrow('late');
    expect(await offers(indexes, 'new')).toBe('new');
    expect(calls).toBe(2);
  });
});
