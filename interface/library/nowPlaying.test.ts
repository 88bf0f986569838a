import { describe, expect, it } from 'vitest';
import { chipDirection, chipPlacement } from './nowPlaying';

const list = { top: 100, bottom: 500 };

describe('the playing row seen from the list', () => {
  it.each([
    ['not among the rows', { index: -1, start: 0, row: null }, null],
    ['above the rendered window', { index: 3, start: 10, row: null }, 'up'],
    ['below the rendered window', { index: 90, start: 10, row: null }, 'down'],
    ['in view', { index: 12, start: 10, row: { top: 200, bottom: 260 } }, null],
    ['scrolled above the top edge', { index: 12, start: 10, row: { top: 40, bottom: 100 } }, 'up'],
    ['its bottom within 8 px below the top edge', { index: 12, start: 10, row: { top: 48, bottom: 108 } }, 'up'],
    ['its bottom 9 px below the top edge', { index: 12, start: 10, row: { top: 49, bottom: 109 } }, null],
    ['its top within 8 px of the bottom edge', { index: 12, start: 10, row: { top: 492, bottom: 552 } }, 'down'],
    ['its top 9 px above the bottom edge', { index: 12, start: 10, row: { top: 491, bottom: 551 } }, null],
  ])('%s', (_name, where, expected) => {
    expect(chipDirection({ ...where, list })).toBe(expected);
  });
});

describe('the chip beside the sort button', () => {
  const cell = { left: 40, right: 400 };
  it.each([
    ['room for everything', 100, 1, 1, { left: 72, room: 288, word: true, title: true }],
    ['room for the title but not the word', 250, 1, 1, { left: 222, room: 138, word: false, title: true }],
    ['room for the arrow only', 330, 1, 1, { left: 302, room: 58, word: false, title: false }],
    ['no room', 365, 1, 1, null],
    ['zoomed, on whole device pixels', 100.3, 1.1, 2, { left: 73.5, room: 286.5, word: true, title: true }],
  ])('%s', (_name, sortRight, zoom, dpr, expected) => {
    expect(chipPlacement(cell, sortRight, zoom, dpr)).toEqual(expected);
  });
});
