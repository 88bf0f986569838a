import { describe, expect, it } from 'vitest';
import { placeMenu, placeSubmenu } from './menuPlacement';

const view = { width: 1000, height: 600 };
const menu = { width: 200, height: 300 };

describe('placeMenu', () => {
  it.each([
    ['at the pointer', 100, 100, false, { left: 100, top: 100 }],
    ['with alignEnd, right edge at the pointer', 500, 100, true, { left: 300, top: 100 }],
    ['to the left of x near the right edge', 900, 100, false, { left: 700, top: 100 }],
    ['upward near the bottom', 100, 500, false, { left: 100, top: 200 }],
    ['8 px above the bottom when upward would cross the top', 100, 300, false, { left: 100, top: 292 }],
    ['8 px inside in the bottom-right corner', 999, 599, false, { left: 792, top: 292 }],
    ['8 px inside in the top-left corner', 0, 0, false, { left: 8, top: 8 }],
    ['8 px inside with alignEnd at the left edge', 50, 50, true, { left: 8, top: 50 }],
  ] as const)('%s', (_, x, y, alignEnd, expected) => {
    const place = placeMenu(x, y, menu, view, alignEnd);
    expect({ left: place.left, top: place.top }).toEqual(expected);
  });

  it('limits the height to the window less 16 px, but never below 88', () => {
    expect(placeMenu(10, 10, menu, view).maxHeight).toBe(584);
    expect(placeMenu(10, 10, menu, { width: 400, height: 60 }).maxHeight).toBe(88);
    const tall = placeMenu(10, 300, { width: 200, height: 2000 }, view);
    expect(tall.top).toBe(8);
  });
});

describe('placeSubmenu', () => {
  it('opens 4 px inside the item right edge and 5 px above it', () => {
    expect(placeSubmenu({ left: 100, top: 200, right: 300, bottom: 230 }, menu, view)).toMatchObject({ left: 296, top: 195 });
  });

  it('opens on the left when the right has no room', () => {
    expect(placeSubmenu({ left: 700, top: 200, right: 900, bottom: 230 }, menu, view)).toMatchObject({ left: 504 });
  });

  it('stays inside the window at the bottom', () => {
    expect(placeSubmenu({ left: 100, top: 560, right: 300, bottom: 590 }, menu, view).top).toBe(292);
  });
});
