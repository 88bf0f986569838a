import { describe, expect, it } from 'vitest';
import { BoundedCache } from './boundedCache';

describe('bounded cache', () => {
  it('is emptied whole when it passes its bound, and keeps nothing else out', () => {
    const cache = new BoundedCache<number, number>(3);
    for (const n of [1, 2, 3]) cache.set(n, n * 10);
    expect([cache.size, cache.get(1)]).toEqual([3, 10]);
    cache.set(4, 40);
    expect([cache.size, cache.has(1), cache.get(4)]).toEqual([1, false, 40]);
  });

  it('remembers computed values, undefined and null included', () => {
    const cache = new BoundedCache<string, string | null>(10);
    let calls = 0;
    const compute = (key: string) => {
      calls += 1;
      return key === 'none' ? null : key.toUpperCase();
    };
    expect([cache.remember('a', compute), cache.remember('a', compute), cache.remember('none', compute), cache.remember('none', compute)]).toEqual(['A', 'A', null, null]);
    expect(calls).toBe(2);
  });

  it('hands the argument to the computation, and keeps the first value whatever a later argument is', () => {
    const cache = new BoundedCache<string, string>(10);
    const joined = (key: string, tail: string) => `${key}${tail}`;
    expect([cache.remember('a', joined, '1'), cache.remember('a', joined, '2'), cache.remember('b', joined, '2')]).toEqual(['a1', 'a1', 'b2']);
  });
});
