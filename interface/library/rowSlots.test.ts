import { describe, expect, it } from 'vitest';
import { assignSlots, noSlots, type RowSlots } from './rowSlots';

const window = (from: number, to: number, prefix = 't') => Array.from({ length: to - from }, (_, at) => `${prefix}${from + at}`);
const keyOf = (slots: RowSlots, id: string) => slots.keys[slots.ids.indexOf(id)];

describe('row slots', () => {
  const first = assignSlots(noSlots, window(0, 6), null, true);

  it('gives a first window fresh, distinct keys', () => {
    expect(new Set(first.keys).size).toBe(6);
  });

  it('hands every row on in place when a keystroke replaces the window', () => {
    const typed = assignSlots(first, window(0, 6, 'q'), null, true);
    expect(typed.keys).toEqual(first.keys);
  });

  it('keeps every place’s row when a keystroke replaces the window, though a track that stays moves to another place', () => {
    const typed = assignSlots(first, ['t1', 'q0', 'q1', 't3'], null, true);
    expect(typed.keys).toEqual(first.keys.slice(0, 4));
  });

  it('moves the focused track’s row with it when a keystroke moves it, and hands its old place a row of its own', () => {
    const typed = assignSlots(first, ['q0', 't3', 'q1', 'q2'], 't3', true);
    expect(keyOf(typed, 't3')).toBe(keyOf(first, 't3'));
    expect(typed.keys[3]).not.toBe(keyOf(first, 't3'));
    expect(new Set(typed.keys).size).toBe(4);
  });

  it.each([
    ['down', window(2, 8)],
    ['up', ['u0', 'u1', ...window(0, 4)]],
  ])('scrolling %s keeps the staying rows and gives the incoming tracks rows of their own', (_, ids) => {
    const scrolled = assignSlots(first, ids, null, false);
    ids.forEach((id, at) => {
      if (first.ids.includes(id)) expect(scrolled.keys[at]).toBe(keyOf(first, id));
      else expect(first.keys).not.toContain(scrolled.keys[at]);
    });
  });

  it.each([
    ['a keystroke', true],
    ['a scroll', false],
  ])('never hands on the row that holds focus, after %s', (_, replaced) => {
    const typed = assignSlots(first, window(0, 6, 'q'), 't2', replaced);
    expect(typed.keys).not.toContain(keyOf(first, 't2'));
    expect(new Set(typed.keys).size).toBe(6);
  });

  it('keeps fresh keys apart from the ones in use', () => {
    const grown = assignSlots(first, window(0, 9), null, false);
    const again = assignSlots(grown, window(0, 12, 'q'), null, true);
    expect(new Set(again.keys).size).toBe(12);
  });
});
