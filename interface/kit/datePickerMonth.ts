// The date picker's month: its Monday-first grid, the picks its buttons make,
// and where the pop-up goes beside its button.
import type { UiLanguage } from '../i18n/language';
import { daysInMonth, isoFromParts, type PartialDate } from '../format/partialDate';

export interface DayCell {
  iso: string;
  day: number;
}

/** The month's days in weeks from Monday; null fills the days of other months. */
export function monthGrid(year: number, month: number): Array<Array<DayCell | null>> {
  const firstWeekday = (new Date(Date.UTC(year, month - 1, 1)).getUTCDay() + 6) % 7;
  const cells: Array<DayCell | null> = Array.from({ length: firstWeekday }, () => null);
  for (let day = 1; day <= daysInMonth(year, month); day++) cells.push({ iso: isoFromParts(year, month, day), day });
  while (cells.length % 7 !== 0) cells.push(null);
  return Array.from({ length: cells.length / 7 }, (_, week) => cells.slice(week * 7, week * 7 + 7));
}

const WEEKDAYS: Readonly<Record<UiLanguage, readonly string[]>> = {
  en: ['M', 'T', 'W', 'T', 'F', 'S', 'S'],
  ru: ['пн', 'вт', 'ср', 'чт', 'пт', 'сб', 'вс'],
};

export function weekdayLetters(language: UiLanguage): readonly string[] {
  return WEEKDAYS[language];
}

/** The month `steps` months away, across years. */
export function stepMonth(shown: { year: number; month: number }, steps: number): { year: number; month: number } {
  const index = shown.year * 12 + (shown.month - 1) + steps;
  return { year: Math.floor(index / 12), month: (index % 12) + 1 };
}

export const pickMonth = (year: number, month: number): PartialDate => ({ iso: isoFromParts(year, month, 1), precision: 'month' });
export const pickYear = (year: number): PartialDate => ({ iso: isoFromParts(year, 1, 1), precision: 'year' });
export const pickDay = (iso: string): PartialDate => ({ iso, precision: 'day' });

export const POPUP_WIDTH = 268;
export const POPUP_HEIGHT = 340;
const GAP = 6;
const MARGIN = 12;

/** The pop-up's corner: below the button, above when it would leave the bottom, kept inside the window. */
export function placeDatePopup(
  button: { left: number; top: number; bottom: number },
  window: { width: number; height: number },
): { left: number; top: number } {
  const below = button.bottom + GAP;
  const top = below + POPUP_HEIGHT > window.height - MARGIN ? button.top - GAP - POPUP_HEIGHT : below;
  const clamp = (value: number, most: number) => Math.max(MARGIN, Math.min(value, most));
  return {
    left: clamp(button.left, window.width - MARGIN - POPUP_WIDTH),
    top: clamp(top, window.height - MARGIN - POPUP_HEIGHT),
  };
}
