import { describe, expect, it } from 'vitest';
import { edgeNudge, roundedMinWidth, snappingApplies } from './pixelGrid';

describe('control width rounding', () => {
  it.each([
    ['a 73.3 px chip at 1.5', 73.3, 73.3, 1.5, 110 / 1.5],
    ['a chip already 110 device pixels at 1.5', 110 / 1.5, 110 / 1.5, 1.5, null],
    ['a whole pixel at 1', 80, 80, 1, null],
    ['under zoom 1.25 the CSS width grows by the gap over the zoom', 50.5, 40.4, 1, 40.4 + 0.5 / 1.25],
    ['a miss of under 0.02 device pixels', 80.01, 80.01, 1, null],
  ])('%s', (_case, w, c, ratio, wanted) => {
    const got = roundedMinWidth(w, c, ratio);
    if (wanted === null) expect(got).toBeNull();
    else expect(got).toBeCloseTo(wanted, 9);
  });
});

describe('overlay box snapping', () => {
  it.each([
    [1, true],
    [1.25, true],
    [1.5, true],
    [2, false],
    [3, false],
  ])('at ratio %s applies: %s', (ratio, applies) => {
    expect(snappingApplies(ratio)).toBe(applies);
  });

  it.each([
    [10.2, 1.5, 1, (15 - 15.3) / 1.5],
    [10, 1.5, 1, 0],
    [10.4, 1.25, 1, (13 - 13) / 1.25],
    [10.3, 1.25, 2, (13 - 12.875) / 1.25 / 2],
  ])('an edge at %s with ratio %s and zoom %s moves by %s', (position, ratio, zoom, nudge) => {
    expect(edgeNudge(position, ratio, zoom)).toBeCloseTo(nudge, 9);
  });
});
