import { describe, expect, it } from 'vitest';
import { barWindow, waveBars } from './waveBars';

/** 1000 pairs whose peak and loudness come from the pair's index. */
function peaksOf(level: (pair: number) => [number, number], pairs = 1000): Uint8Array {
  const bytes = new Uint8Array(pairs * 2);
  for (let at = 0; at < pairs; at += 1) [bytes[2 * at], bytes[2 * at + 1]] = level(at);
  return bytes;
}

describe('waveBars', () => {
  it.each([
    ['no peaks', null, 200],
    ['fewer than 4 bytes', new Uint8Array([9, 9, 9]), 200],
    ['no bars', peaksOf(() => [200, 100]), 0],
  ])('draws nothing with %s', (_, peaks, bars) => {
    expect(waveBars(peaks, bars, 10)).toEqual([]);
  });

  it('gives a 10 s file 60 pairs a bar at 200 bars, so neighbours overlap', () => {
    expect(barWindow(1000, 200, 10)).toBe(60);
    expect(barWindow(1000, 200, 600)).toBe(5);
    expect(barWindow(1000, 200, 0)).toBe(5);
    // One loud pair in the middle lights up every bar whose 60 pairs reach it.
    const spike = peaksOf((pair) => (pair === 500 ? [255, 255] : [0, 0]));
    const lit = waveBars(spike, 200, 10).flatMap((value, bar) => (value > 0 ? [bar] : []));
    expect(lit).toEqual([94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105]);
  });

  it('mixes loudness and peak against the largest of each and stays within 1', () => {
    const flat = waveBars(peaksOf(() => [100, 50]), 4, 600);
    expect(flat).toEqual([1, 1, 1, 1]);
    const half = waveBars(peaksOf((pair) => (pair < 500 ? [100, 50] : [50, 25])), 2, 600);
    expect(half[0]).toBe(1);
    expect(half[1]).toBeCloseTo(0.72 * 0.5 + 0.28 * 0.5, 10);
  });

  it('treats silence as the quietest level rather than dividing by zero', () => {
    expect(waveBars(peaksOf(() => [0, 0]), 3, 60)).toEqual([0, 0, 0]);
  });
});
