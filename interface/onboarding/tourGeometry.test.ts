import { describe, expect, it } from 'vitest';
import { anchorRect, placeTourCard, type Box, type CardSide } from './tourGeometry';

const screen = { width: 1440, height: 900 };
const box = (left: number, top: number, right: number, bottom: number): Box => ({ left, top, right, bottom });

describe('the anchor rectangle', () => {
  it('joins the anchors that have a size and lie in the window, grown by 6', () => {
    expect(anchorRect([box(100, 100, 200, 150), box(300, 120, 400, 200), box(50, 50, 50, 80), box(1500, 10, 1600, 20)], null, screen)).toEqual(
      box(94, 94, 406, 206),
    );
  });

  it('keeps to the clip and cuts at its bottom', () => {
    expect(anchorRect([box(100, 100, 200, 1200), box(100, 1300, 200, 1400)], box(0, 80, 1440, 700), screen)).toEqual(box(94, 94, 206, 706));
  });

  it('stays 2 pixels inside the window, and is none without an anchor', () => {
    expect(anchorRect([box(0, 0, 1440, 900)], null, screen)).toEqual(box(2, 2, 1438, 898));
    expect(anchorRect([], null, screen)).toBeNull();
  });
});

describe('placing the tour card', () => {
  const card = { width: 300, height: 160 };
  it.each<[string, Box, CardSide, { left: number; top: number; side: CardSide }]>([
    ['right when it fits', box(100, 100, 300, 200), 'right', { left: 312, top: 100, side: 'right' }],
    ['right falls back to left', box(1000, 100, 1300, 200), 'right', { left: 688, top: 108, side: 'left' }],
    ['left falls back to right', box(100, 100, 300, 200), 'left', { left: 312, top: 100, side: 'right' }],
    ['below when it fits', box(100, 100, 300, 200), 'below', { left: 100, top: 212, side: 'below' }],
    ['below falls back to inside', box(100, 100, 1300, 800), 'below', { left: 984, top: 624, side: 'inside' }],
    ['clamped to the window', box(1200, 850, 1430, 890), 'inside', { left: 1114, top: 714, side: 'inside' }],
  ])('%s', (_case, rect, side, wanted) => {
    expect(placeTourCard(rect, card, screen, side)).toEqual(wanted);
  });
});

describe('placing the tour card clear of what the page still needs', () => {
  const card = { width: 300, height: 160 };
  const rect = box(100, 100, 500, 300);
  it.each<[string, Box[], CardSide, CardSide]>([
    ['a clear preferred side stays', [box(100, 600, 300, 640)], 'below', 'below'],
    ['a covered preferred side gives way to one that is clear', [box(100, 320, 300, 360)], 'below', 'right'],
    ['a covered fallback is passed over too', [box(520, 100, 900, 400)], 'right', 'below'],
    ['when every side covers something the preferred one stands', [box(0, 0, 1440, 900)], 'below', 'below'],
  ])('%s', (_case, keepClear, preferred, side) => {
    expect(placeTourCard(rect, card, screen, preferred, undefined, keepClear).side).toBe(side);
  });
});
