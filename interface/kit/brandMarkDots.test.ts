import { describe, expect, it } from 'vitest';
import { brandMarkDots } from './brandMarkDots';

describe('brandMarkDots', () => {
  it('draws a 2 x 2 grid at 32 px: ok, accent; ok, ring', () => {
    const dots = brandMarkDots(32);
    expect(dots.map((dot) => dot.kind)).toEqual(['ok', 'accent', 'ok', 'ring']);
    expect(dots[0]).toEqual({ cx: 25, cy: 25, r: 19, kind: 'ok', stroke: 0 });
    expect(dots[3]).toEqual({ cx: 75, cy: 75, r: 17, kind: 'ring', stroke: 4 });
  });

  it('draws a 3 x 3 grid above 32 px', () => {
    const dots = brandMarkDots(33);
    expect(dots.map((dot) => dot.kind)).toEqual(['ok', 'ok', 'ring', 'accent', 'ok', 'ok', 'ok', 'ring', 'bad']);
    const cell = 100 / 3;
    expect(dots[4].cx).toBeCloseTo(cell * 1.5);
    expect(dots[4].r).toBeCloseTo(cell * 0.36);
    expect(dots[2].r).toBeCloseTo(cell * 0.36 - 1.6);
    expect(dots[2].stroke).toBe(3.2);
  });
});
