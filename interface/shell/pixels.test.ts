import { afterEach, describe, expect, it, vi } from 'vitest';
import { snapRect, snapToPixel } from './pixels';

describe('pixel snapping', () => {
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    [2, 10.3, 10.5],
    [2, 10.2, 10],
    [1.5, 10.4, 32 / 3],
    [undefined, 10.3, 10],
    [0, 10.6, 11],
  ])('at ratio %s snaps %s to %s', (ratio, value, snapped) => {
    vi.stubGlobal('devicePixelRatio', ratio);
    expect(snapToPixel(value)).toBeCloseTo(snapped, 10);
  });

  it('keeps adjacent boxes on a shared edge where snapping the width alone would leave a gap', () => {
    vi.stubGlobal('devicePixelRatio', 1);
    const first = snapRect(0.4, 0.4, 10.4, 5);
    const second = snapRect(10.8, 0.4, 5, 5);
    expect(first).toEqual({ x: 0, y: 0, w: 11, h: 5 });
    expect(first.x + first.w).toBe(second.x);
  });
});
