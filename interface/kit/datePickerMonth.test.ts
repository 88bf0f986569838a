import { describe, expect, it } from 'vitest';
import { monthGrid, pickMonth, pickYear, placeDatePopup, stepMonth, weekdayLetters } from './datePickerMonth';

describe('the date picker’s month', () => {
  it.each([
    // 1 March 2026 is a Sunday: six empty days before it.
    [2026, 3, 6, 6],
    // 1 June 2026 is a Monday.
    [2026, 6, 0, 5],
    // February 2027 starts on a Monday and fills four weeks.
    [2027, 2, 0, 4],
  ])('%i-%i starts after %i empty days in %i weeks', (year, month, empty, weeks) => {
    const grid = monthGrid(year, month);
    expect(grid).toHaveLength(weeks);
    expect(grid.flat().findIndex((cell) => cell !== null)).toBe(empty);
    expect(grid.every((week) => week.length === 7)).toBe(true);
  });

  it('names the weekdays from Monday in both languages', () => {
    expect(weekdayLetters('en')).toEqual(['M', 'T', 'W', 'T', 'F', 'S', 'S']);
    expect(weekdayLetters('ru')).toEqual(['пн', 'вт', 'ср', 'чт', 'пт', 'сб', 'вс']);
  });

  it.each([
    [{ year: 2026, month: 12 }, 1, { year: 2027, month: 1 }],
    [{ year: 2026, month: 1 }, -1, { year: 2025, month: 12 }],
    [{ year: 2026, month: 5 }, 12, { year: 2027, month: 5 }],
  ])('steps %j by %i', (shown, steps, next) => {
    expect(stepMonth(shown, steps)).toEqual(next);
  });

  it('reads a picked month as the first of that month, a year as 1 January', () => {
    expect(pickMonth(2026, 3)).toEqual({ iso: '2026-03-01', precision: 'month' });
    expect(pickYear(2026)).toEqual({ iso: '2026-01-01', precision: 'year' });
  });

  it.each([
    ['below the button', { left: 100, top: 100, bottom: 130 }, { left: 100, top: 136 }],
    ['above near the bottom', { left: 100, top: 500, bottom: 530 }, { left: 100, top: 154 }],
    ['inside the right edge', { left: 900, top: 100, bottom: 130 }, { left: 720, top: 136 }],
  ])('opens %s', (_case, button, corner) => {
    expect(placeDatePopup(button, { width: 1000, height: 640 })).toEqual(corner);
  });
});
