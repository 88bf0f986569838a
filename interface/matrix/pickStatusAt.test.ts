import { describe, expect, it } from 'vitest';
import { pickStatusAt } from './pickStatusAt';
import { pickerPlace } from './useStatusPicker';

const box = { left: 100, right: 140, top: 100, bottom: 250 };
const rows = [
  { status: 'uploaded', top: 104, bottom: 132 },
  { status: 'not_uploaded', top: 132, bottom: 160 },
  { status: 'pending', top: 160, bottom: 188 },
  { status: 'rejected', top: 188, bottom: 216 },
  { status: 'not_marked', top: 216, bottom: 244 },
] as const;

describe('the picker row a dragging pointer points at', () => {
  it.each([
    { what: 'inside, on a row', x: 120, y: 200, status: 'rejected' },
    { what: 'nearest centre wins', x: 120, y: 147, status: 'not_uploaded' },
    { what: '44 px to the left still picks', x: 56, y: 118, status: 'uploaded' },
    { what: '45 px to the left picks nothing', x: 55, y: 118, status: null },
    { what: '44 px to the right still picks', x: 184, y: 230, status: 'not_marked' },
    { what: '22 px above picks the first', x: 120, y: 78, status: 'uploaded' },
    { what: '23 px above picks nothing', x: 120, y: 77, status: null },
    { what: '22 px below picks the last', x: 120, y: 272, status: 'not_marked' },
    { what: '23 px below picks nothing', x: 120, y: 273, status: null },
  ] as const)('$what', ({ x, y, status }) => {
    expect(pickStatusAt(box, rows, x, y)).toBe(status);
  });
});

describe('where the picker opens', () => {
  const dot = (left: number, top: number) => ({ left, top, width: 20, height: 20 });
  it.each([
    { what: 'at the dot centre', anchor: dot(500, 400), variant: 'glyph', at: { x: 510, y: 410 } },
    { what: 'kept off the left edge (glyph)', anchor: dot(0, 400), variant: 'glyph', at: { x: 60, y: 410 } },
    { what: 'kept off the left edge (pill)', anchor: dot(0, 400), variant: 'pill', at: { x: 84, y: 410 } },
    { what: 'kept off the right edge', anchor: dot(1430, 400), variant: 'pill', at: { x: 1440 - 84, y: 410 } },
    { what: 'kept off the top', anchor: dot(500, 10), variant: 'glyph', at: { x: 510, y: 84 } },
    { what: 'kept off the bottom', anchor: dot(500, 890), variant: 'glyph', at: { x: 510, y: 900 - 84 } },
  ] as const)('$what', ({ anchor, variant, at }) => {
    expect(pickerPlace(anchor, variant, 1440, 900)).toEqual(at);
  });
});
