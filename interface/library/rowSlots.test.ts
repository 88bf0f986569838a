import { describe, expect, it } from 'vitest';
import { assignSlots, noSlots, type RowSlots } from './rowSlots';

const window = (from: number, to: number, prefix = 't') => Array.from({ length: to - from }, (_, at) => `${prefix}${from + at}`);
const keyOf = (slots: RowSlots, id: string) => slots.keys[slots.ids.indexOf(id)];
/** The old document positions of the rows that stay, in their new order: React moves none while they rise. */
const stayingPositions = (before: RowSlots, after: RowSlots) =>
  after.keys.map((key) => before.keys.indexOf(key)).filter((at, index) => at >= 0 && before.ids[at] === after.ids[index]);

describe('row slots', () => {
  const first = assignSlots(noSlots, window(0, 6), null);

  it('gives a first window fresh, distinct keys', () => {
    expect(new Set(first.keys).size).toBe(6);
  });

  it('hands every row on in place when a keystroke replaces the window', () => {
    const typed = assignSlots(first, window(0, 6, 'q'), null);
    expect(typed.keys).toEqual(first.keys);
  });

  it('keeps the rows of tracks that stay, and hands the others on', () => {
    const typed = assignSlots(first, ['t1', 'q0', 't3', 'q1'], null);
    expect(keyOf(typed, 't1')).toBe(keyOf(first, 't1'));
    expect(keyOf(typed, 't3')).toBe(keyOf(first, 't3'));
    expect(keyOf(typed, 'q0')).toBe(keyOf(first, 't0'));
    expect(keyOf(typed, 'q1')).toBe(keyOf(first, 't2'));
  });

  it.each([
    ['down', window(2, 8), 2],
    ['up', window(0, 6).map((id) => id.replace('t', 'u')).slice(0, 2).concat(window(0, 4)), 0],
  ])('scrolling %s leaves the staying rows in their order', (_, ids, handedOn) => {
    const scrolled = assignSlots(first, ids, null);
    const staying = stayingPositions(first, scrolled);
    expect(staying).toEqual([...staying].sort((a, b) => a - b));
    expect(scrolled.keys.filter((key, at) => first.keys.includes(key) && first.ids[first.keys.indexOf(key)] !== scrolled.ids[at])).toHaveLength(handedOn);
    expect(new Set(scrolled.keys).size).toBe(scrolled.keys.length);
  });

  it('never hands on the row that holds focus', () => {
    const typed = assignSlots(first, window(0, 6, 'q'), 't2');
    expect(typed.keys).not.toContain(keyOf(first, 't2'));
    expect(new Set(typed.keys).size).toBe(6);
  });

  it('keeps fresh keys apart from the ones in use', () => {
    const grown = assignSlots(first, window(0, 9), null);
    const again = assignSlots(grown, window(0, 12, 'q'), null);
    expect(new Set(again.keys).size).toBe(12);
  });
});
