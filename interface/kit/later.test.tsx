import { describe, expect, it, vi } from 'vitest';
import { later } from './later';

const Part = () => <p>part</p>;

describe('later', () => {
  it('loads the script once however often it is preloaded', async () => {
    const load = vi.fn(() => Promise.resolve(Part));
    const Later = later(load);
    Later.preload();
    Later.preload();
    await Promise.resolve();
    Later.preload();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('tries a failed load again on the next ask', async () => {
    const load = vi.fn().mockRejectedValueOnce(new Error('chunk missing')).mockResolvedValue(Part);
    const Later = later(load);
    Later.preload();
    await vi.waitFor(() => expect(load).toHaveBeenCalledTimes(1));
    await new Promise((resolve) => setTimeout(resolve, 0));
    Later.preload();
    expect(load).toHaveBeenCalledTimes(2);
  });
});
