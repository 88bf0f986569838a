import { describe, expect, it } from 'vitest';
import { placeTip, type TipOptions, type TipRect } from './tipPlacement';

const screen = { width: 1000, height: 600 };
const tip = { width: 100, height: 24 };
const at = (left: number, top: number, width = 40, height = 20): TipRect => ({ left, top, right: left + width, bottom: top + height });

describe('placing the hover tip', () => {
  it.each<[string, TipRect, TipOptions, { x: number; y: number; below: boolean }]>([
    ['above, centred', at(480, 300), {}, { x: 500, y: 268, below: false }],
    ['below near the top edge', at(480, 40), {}, { x: 500, y: 68, below: true }],
    ['below when asked and it fits', at(480, 300), { side: 'below' }, { x: 500, y: 328, below: true }],
    ['above when below is asked but does not fit', at(480, 560), { side: 'below' }, { x: 500, y: 528, below: false }],
    ['on the right edge for align end', at(480, 300), { align: 'end' }, { x: 470, y: 268, below: false }],
    ['kept 8 pixels from the left side', at(0, 300), {}, { x: 58, y: 268, below: false }],
    ['kept 8 pixels from the right side', at(980, 300), {}, { x: 942, y: 268, below: false }],
  ])('%s', (_case, rect, options, wanted) => {
    expect(placeTip(rect, tip, screen, options)).toEqual(wanted);
  });

  it('uses the unclamped centre when the window is narrower than the tip', () => {
    expect(placeTip(at(10, 300), tip, { width: 90, height: 600 }).x).toBe(30);
  });
});
