// Dates as sheets write them: day or month first, two-digit years, a time
// after the date, an old and a new value joined by an arrow.
import { formatLanguage } from '../format/formatLanguage';
import { daysInMonth, isoFromParts, parsePartialDate, type PartialDate } from '../format/partialDate';
import { findYear } from './cellNumbers';

export type DateOrder = 'dmy' | 'mdy';

// Sheets carry month words of either language whatever the interface speaks;
// the Russian reader knows the English words too.
const monthWords = formatLanguage('ru');

const MAX_DATE_LENGTH = 64;
const NUMERIC = /^(\d{1,2})[./-](\d{1,2})[./-](\d{2}|\d{4})$/;
const TIME_AFTER_DATE = /^(.*\d.*?)[ T]\d{1,2}:\d{2}(?::\d{2})?(?:[.,]\d+)?(?: ?(?:a\.?m\.?|p\.?m\.?))?(?: ?(?:z|[+-]\d{2}:?\d{2}))?$/i;

/** The text before the first "→", trimmed and collapsed, without a time after the date. */
export function datePartOf(text: string): string {
  const part = text.split('→')[0].trim().replace(/\s+/g, ' ');
  // No date and time is this long; the bound keeps the pattern linear on huge cells.
  const timed = part.length <= MAX_DATE_LENGTH ? TIME_AFTER_DATE.exec(part) : null;
  return timed ? timed[1].trim() : part;
}

/** "mdy" only when some value must be month-first and none must be day-first. */
export function detectDateOrder(values: readonly string[]): DateOrder {
  let dayFirst = false;
  let monthFirst = false;
  for (const value of values) {
    const match = NUMERIC.exec(datePartOf(value));
    if (!match) continue;
    const [d1, d2] = [Number(match[1]), Number(match[2])];
    if (d1 > 12 && d2 <= 12) dayFirst = true;
    if (d2 > 12 && d1 <= 12) monthFirst = true;
  }
  return monthFirst && !dayFirst ? 'mdy' : 'dmy';
}

function fullYear(digits: string): number {
  const year = Number(digits);
  if (digits.length === 4) return year;
  return year < 70 ? 2000 + year : 1900 + year;
}

function validDate(year: number, month: number, day: number | null): PartialDate | null {
  if (month < 1 || month > 12) return null;
  if (day === null) return { iso: isoFromParts(year, month, 1), precision: 'month' };
  if (day < 1 || day > daysInMonth(year, month)) return null;
  return { iso: isoFromParts(year, month, day), precision: 'day' };
}

/** The date a cell holds with its precision, or null. */
export function parseImportDate(text: string, order: DateOrder): PartialDate | null {
  const part = datePartOf(text);
  if (part === '') return null;
  let match: RegExpExecArray | null;
  if ((match = NUMERIC.exec(part))) {
    const year = fullYear(match[3]);
    const [d1, d2] = [Number(match[1]), Number(match[2])];
    const [month, day] = order === 'mdy' ? [d1, d2] : [d2, d1];
    return validDate(year, month, day) ?? { iso: isoFromParts(year, 1, 1), precision: 'year' };
  }
  if ((match = /^(\d{4})[./](\d{1,2})(?:[./](\d{1,2}))?$/.exec(part))) {
    const found = validDate(Number(match[1]), Number(match[2]), match[3] === undefined ? null : Number(match[3]));
    if (found) return found;
  }
  if ((match = /^(\p{L}{3,})\.?-(\d{2}|\d{4})$/u.exec(part))) {
    const found = parsePartialDate(`${match[1]} ${fullYear(match[2])}`, monthWords);
    if (found) return found;
  }
  const free = parsePartialDate(part, monthWords);
  if (free) return free;
  const year = findYear(part);
  return year === null ? null : { iso: isoFromParts(year, 1, 1), precision: 'year' };
}
