import { describe, expect, it } from 'vitest';
import {
  indexInRange,
  indexOfMax,
  isLoopItem,
  itemPositionLabel,
  longestItemIndex,
  nextPlayableIndex,
  rememberPosition,
  resumePosition,
  sameLength,
  savedPosition,
  seekKeyMove,
  typeAheadRow,
  volumeCurve,
  type PlayerListItem,
} from './playerList';

const item = (label: string, secs: number | null = 120, path = `/m/${label}.wav`): PlayerListItem => ({ label, path, secs });

describe('lengths', () => {
  it.each([
    [120, 121, true],
    [120, 121.2, false],
    [null, 120, false],
    [null, null, false],
  ])('sameLength(%s, %s) is %s', (a, b, same) => {
    expect(sameLength(a, b)).toBe(same);
  });

  it('finds the longest, an unknown length counting as −1 and the first of equals winning', () => {
    expect(longestItemIndex([item('a', null), item('b', 90), item('c', 90)])).toBe(1);
    expect(longestItemIndex([item('a', null)])).toBe(0);
    expect(longestItemIndex([])).toBe(-1);
  });

  it.each([
    [[3, null, 7, 7], 2],
    [[null, undefined], -1],
    [[-5], 0],
    [[], -1],
  ])('indexOfMax(%j) is %d', (values, index) => {
    expect(indexOfMax(values)).toBe(index);
  });
});

describe('isLoopItem', () => {
  it.each([
    ['Drums loop', '/m/a.wav', true],
    ['Looping pad', '/m/a.wav', true],
    ['Sloop', '/m/a.wav', false],
    ['Main', '/m/Song_loop.wav', true],
    ['Main', '/m/Song-LOOP2.aiff', true],
    ['Main', '/m/Song loop3', true],
    ['Main', '/m/Theme_loop 2.wav', true],
    ['Main', '/m/Theme_loop  12', true],
    ['Main', '/m/Theme_loop 2b.wav', false],
    ['Main', '/m/Songloop.wav', false],
    ['Main', '/m/Song_loop.part.wav', false],
  ])('%s at %s: %s', (label, path, loop) => {
    expect(isLoopItem({ label, path })).toBe(loop);
  });
});

describe('positions across versions', () => {
  it.each([
    [item('a', 120), 30, item('b', 120.5), 30],
    [item('a', 120), 130, item('b', 120.5), 120.25],
    [item('a', 0.1), 5, item('b', 0.2), 0],
    [item('a', 120), 30, item('b', 60), 0],
    [null, 30, item('b', 120), 0],
  ])('from %j at %d to %j starts at %d', (previous, position, next, start) => {
    expect(resumePosition(previous, position, next)).toBe(start);
  });

  it('remembers one position per length', () => {
    let list = rememberPosition([], item('a', 120), 10);
    list = rememberPosition(list, item('b', 60), 20);
    list = rememberPosition(list, item('c', 120.5), 30);
    expect(list).toEqual([
      { secs: 60, position: 20 },
      { secs: 120.5, position: 30 },
    ]);
    expect(savedPosition(list, item('d', 121))).toBe(30);
    expect(savedPosition(list, item('e', 25))).toBeNull();
    expect(savedPosition([{ secs: 10, position: 60 }], item('f', 10))).toBe(9.75);
  });
});

describe('walking the list', () => {
  const playable = (value: string) => value !== 'x';
  it.each([
    [['a', 'x', 'b'], 0, null, 1, 2],
    [['a', 'x', 'b'], 2, null, -1, 0],
    [['a', 'x', 'b'], 2, null, 1, null],
    [['a', 'b', 'c'], null, 1, 1, 1],
    [['a', 'b', 'c'], null, 1, -1, 0],
    [['a', 'b', 'c'], null, null, 1, 0],
    [['a', 'b', 'c'], null, null, -1, 2],
    [['x', 'x'], null, null, 1, null],
    [[], null, null, 1, null],
  ] as const)('%j from %s (fallback %s) going %d gives %s', (items, current, fallback, direction, next) => {
    expect(nextPlayableIndex(items, current, fallback, direction, playable)).toBe(next);
  });

  it.each([
    [3, 0, 1, 1],
    [3, 2, 1, null],
    [3, 0, -1, null],
  ])('indexInRange(%d, %d, %d) is %s', (count, index, step, result) => {
    expect(indexInRange(count, index, step)).toBe(result);
  });
});

describe('volumeCurve', () => {
  it.each([
    [-1, 0],
    [0, 0],
    [0.5, 0.5 ** 1.66],
    [1, 1],
    [2, 1],
  ])('%d gives %d', (value, volume) => {
    expect(volumeCurve(value)).toBeCloseTo(volume, 10);
  });
});

describe('itemPositionLabel', () => {
  it('names the item and its place only when there are several', () => {
    expect(itemPositionLabel([item('Main'), item('Short')], 1)).toBe('Short, 2 of 2');
    expect(itemPositionLabel([item('Main')], 0)).toBe('Main');
    expect(itemPositionLabel([], 0)).toBe('');
  });
});

describe('switching between versions of one track', () => {
  it('continues on the same length, takes the remembered point of another, and comes back where it left off', () => {
    const first = item('Main', 180);
    const second = item('Alt', 180);
    const short = item('Cut', 30);
    let remembered = rememberPosition([], first, 70);
    expect(resumePosition(first, 70, second)).toBe(70);
    // The second 3:00 version plays on to 1:40, then the 0:30 one is picked.
    remembered = rememberPosition(remembered, second, 100);
    expect(savedPosition(remembered, short) ?? 0).toBe(0);
    remembered = rememberPosition(remembered, short, 12);
    expect(savedPosition(remembered, first)).toBe(100);
    expect(savedPosition(remembered, item('Cut 2', 30))).toBe(12);
  });

  it('resumes a quarter second before the end at the latest', () => {
    expect(resumePosition(item('Main', 180), 179.9, item('Alt', 180))).toBe(179.75);
  });
});

describe('seekKeyMove', () => {
  it.each([
    ['ArrowLeft', 100, { skip: -5 }],
    ['ArrowDown', 100, { skip: -5 }],
    ['ArrowRight', 100, { skip: 5 }],
    ['ArrowUp', 100, { skip: 5 }],
    ['PageDown', 100, { skip: -15 }],
    ['PageUp', 100, { skip: 15 }],
    ['Home', 100, { to: 0 }],
    ['End', 100, { to: 99.5 }],
    ['End', 0.3, { to: 0 }],
    ['Enter', 100, null],
    ['a', 100, null],
  ])('%s with a length of %d', (key, duration, move) => {
    expect(seekKeyMove(key, duration)).toEqual(move);
  });
});

describe('typeAheadRow', () => {
  const labels = ['Main', 'Loop A', 'Short', 'loop B', 'Ёлка'];
  it.each([
    [0, 'l', 1],
    [1, 'l', 3],
    [3, 'L', 1],
    [2, 's', 2],
    [0, 'ё', 4],
    [0, 'x', null],
  ])('from row %d, "%s" moves to %s', (from, typed, row) => {
    expect(typeAheadRow(labels, from, typed)).toBe(row);
  });
});
