import { describe, expect, it } from 'vitest';
import { assignSlots, noSlots, type RowSlots } from './rowSlots';

const window = (from: number, to: number, prefix = 't') => Array.from({ length: to - from }, (_, at) => `${prefix}${from + at}`);
const keyOf = (slots: RowSlots, id: string) => slots.keys[slots.ids.indexOf(id)];

describe('row slots', () => {
  const first = assignSlots(noSlots, window(0, 6), null);

  it('gives a first window fresh, distinct keys', () => {
    expect(new Set(first.keys).size).toBe(6);
  });

  it('hands every row on in place when a keystroke replaces the window', () => {
    const typed = assignSlots(first, window(0, 6, 'q'), null);
    expect(typed.keys).toEqual(first.keys);
  });

  it('keeps the rows of tracks that stay, and hands on the rows left in their places', () => {
    const typed = assignSlots(first, ['t1', 'q0', 'q1', 't3'], null);
    expect(keyOf(typed, 't1')).toBe(keyOf(first, 't1'));
    expect(keyOf(typed, 't3')).toBe(keyOf(first, 't3'));
    // The place of q0 held t1, which stays: a row of its own.
    expect(first.keys).not.toContain(keyOf(typed, 'q0'));
    expect(keyOf(typed, 'q1')).toBe(keyOf(first, 't2'));
    expect(new Set(typed.keys).size).toBe(4);
  });

  it.each([
    ['down', window(2, 8)],
    ['up', ['u0', 'u1', ...window(0, 4)]],
  ])('scrolling %s keeps the staying rows and gives the incoming tracks rows of their own', (_, ids) => {
    const scrolled = assignSlots(first, ids, null);
    ids.forEach((id, at) => {
      if (first.ids.includes(id)) expect(scrolled.keys[at]).toBe(keyOf(first, id));
      else expect(first.keys).not.toContain(scrolled.keys[at]);
    });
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
