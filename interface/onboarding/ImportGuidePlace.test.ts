import { describe, expect, it } from 'vitest';
import { guideRect, placeGuideCard } from './ImportGuidePlace';
import type { Box } from './tourGeometry';

const screen = { width: 1440, height: 900 };
const box = (left: number, top: number, right: number, bottom: number): Box => ({ left, top, right, bottom });

describe('the guide highlight', () => {
  it('cuts sheet parts to the visible sheet on both axes before growing', () => {
    // A header row wider than the scrolled sheet, and a cell scrolled out of it.
    const sheet = box(40, 200, 1000, 700);
    expect(guideRect([box(20, 210, 1600, 250), box(1200, 300, 1300, 320)], sheet, screen)).toEqual(box(34, 204, 1006, 256));
  });

  it('is none when every part is out of the sheet', () => {
    expect(guideRect([box(1200, 300, 1300, 320)], box(40, 200, 1000, 700), screen)).toBeNull();
  });
});

describe('placing the guide card', () => {
  const card = { width: 320, height: 180 };
  it.each<[string, Box | null, { left: number; top: number }]>([
    ['below when it fits', box(100, 100, 400, 200), { left: 100, top: 212 }],
    ['above when below is full', box(100, 600, 400, 800), { left: 100, top: 408 }],
    ['to the right when neither fits vertically', box(100, 20, 400, 880), { left: 412, top: 20 }],
    ['to the left when only the left has room', box(1000, 20, 1430, 880), { left: 668, top: 20 }],
    ['kept 12 pixels inside the window', box(1300, 100, 1420, 200), { left: 1108, top: 212 }],
    ['centred without a highlight', null, { left: 560, top: 360 }],
  ])('%s', (_, rect, expected) => {
    expect(placeGuideCard(rect, card, screen)).toEqual(expected);
  });
});
