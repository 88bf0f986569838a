// Dates users type, which may name only a year or a month, and how such
// dates are shown. A partial date is stored as a full ISO text with the
// precision beside it: a year is YYYY-01-01, a month YYYY-MM-01.
import { pageLanguage, type FormatLanguage } from './formatLanguage';
import { ENGLISH_MONTHS, monthOfWord } from './months';

export type DatePrecision = 'year' | 'month' | 'day';

export interface PartialDate {
  iso: string;
  precision: DatePrecision;
}

export function daysInMonth(year: number, month: number): number {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

export function isoFromParts(year: number, month: number, day: number): string {
  return `${String(year).padStart(4, '0')}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`;
}

/** Year, month and day of a YYYY-MM-DD text; today's local date for anything else. */
export function isoParts(iso: string | null | undefined): { year: number; month: number; day: number } {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso ?? '');
  if (match) return { year: Number(match[1]), month: Number(match[2]), day: Number(match[3]) };
  const today = new Date();
  return { year: today.getFullYear(), month: today.getMonth() + 1, day: today.getDate() };
}

/** The record of a stored date and precision; any precision but year or month counts as day. */
export function datedValue(iso: string | null | undefined, precision: string | null | undefined): PartialDate | null {
  if (!iso || !/^\d{4}-\d{2}-\d{2}$/.test(iso)) return null;
  return { iso, precision: precision === 'year' || precision === 'month' ? precision : 'day' };
}

function dated(year: number, month: number | null, day: number | null): PartialDate | null {
  if (!Number.isInteger(year) || year < 1000 || year > 9999) return null;
  if (month === null) return { iso: isoFromParts(year, 1, 1), precision: 'year' };
  if (month < 1 || month > 12) return null;
  if (day === null) return { iso: isoFromParts(year, month, 1), precision: 'month' };
  if (day < 1 || day > daysInMonth(year, month)) return null;
  return { iso: isoFromParts(year, month, day), precision: 'day' };
}

const WORD = '(\\p{L}+)';

/** Reads a typed date: "2024", "2024-3-5", "5.3.2024", "3/2024", "Mar 2024", "5 March 2024", "March 5, 2024". */
export function parsePartialDate(text: string | null | undefined, language: FormatLanguage = pageLanguage): PartialDate | null {
  const typed = (text ?? '').trim().replace(/\s+/g, ' ');
  if (typed === '') return null;
  const month = (word: string) => monthOfWord(word, language.language);
  let match: RegExpExecArray | null;
  if ((match = /^(\d{4})$/.exec(typed))) return dated(Number(match[1]), null, null);
  if ((match = /^(\d{4})-(\d{1,2})(?:-(\d{1,2}))?$/.exec(typed))) {
    return dated(Number(match[1]), Number(match[2]), match[3] === undefined ? null : Number(match[3]));
  }
  if ((match = /^(\d{1,2})([./])(\d{1,2})\2(\d{4})$/.exec(typed))) {
    return dated(Number(match[4]), Number(match[3]), Number(match[1]));
  }
  if ((match = /^(\d{1,2})[./](\d{4})$/.exec(typed))) return dated(Number(match[2]), Number(match[1]), null);
  if ((match = new RegExp(`^(\\p{L}{3,})\\.? (\\d{4})$`, 'u').exec(typed))) {
    const named = month(match[1]);
    return named === null ? null : dated(Number(match[2]), named, null);
  }
  if ((match = new RegExp(`^(\\d{1,2}) ${WORD} (\\d{4})$`, 'u').exec(typed))) {
    const named = month(match[2]);
    return named === null ? null : dated(Number(match[3]), named, Number(match[1]));
  }
  if ((match = new RegExp(`^${WORD} (\\d{1,2}),? (\\d{4})$`, 'u').exec(typed))) {
    const named = month(match[1]);
    return named === null ? null : dated(Number(match[3]), named, Number(match[2]));
  }
  return null;
}

const capitalised = (text: string) => text.charAt(0).toLocaleUpperCase('ru-RU') + text.slice(1);

/** A date part in the locale, always of the UTC calendar day of the date. */
function localePart(iso: string, options: Intl.DateTimeFormatOptions, locale: string): string {
  const { year, month, day } = isoParts(iso);
  return new Intl.DateTimeFormat(locale, { ...options, timeZone: 'UTC' }).format(new Date(Date.UTC(year, month - 1, day)));
}

function formatPartialDate(
  value: PartialDate | null | undefined,
  monthStyle: 'long' | 'short',
  language: FormatLanguage,
): string {
  if (!value || value.iso === '') return '';
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(value.iso);
  if (!match) return value.iso;
  const [year, month, day] = [match[1], Number(match[2]), Number(match[3])];
  if (value.precision === 'year') return year;
  if (language.language === 'ru') {
    if (value.precision === 'month') {
      const name = localePart(value.iso, { month: monthStyle }, 'ru-RU');
      return `${monthStyle === 'long' ? capitalised(name) : name} ${year}`;
    }
    return `${localePart(value.iso, { day: 'numeric', month: monthStyle }, 'ru-RU')} ${year}`;
  }
  const english = ENGLISH_MONTHS[month - 1] ?? '';
  const name = monthStyle === 'long' ? english : english.slice(0, 3);
  return value.precision === 'month' ? `${name} ${year}` : `${day} ${name} ${year}`;
}

/** "2024", "March 2024", "5 March 2024" (Russian: "Март 2024", "5 марта 2024"). */
export function formatDateLong(value: PartialDate | null | undefined, language: FormatLanguage = pageLanguage): string {
  return formatPartialDate(value, 'long', language);
}

/** "2024", "Mar 2024", "5 Mar 2024" in the locale's short month words. */
export function formatDateShort(value: PartialDate | null | undefined, language: FormatLanguage = pageLanguage): string {
  return formatPartialDate(value, 'short', language);
}

/** The full month name; Russian takes the locale's standalone name, capitalised. */
export function monthName(month: number, language: FormatLanguage = pageLanguage): string {
  if (!Number.isInteger(month) || month < 1 || month > 12) return String(month);
  if (language.language === 'ru') return capitalised(localePart(isoFromParts(2000, month, 1), { month: 'long' }, 'ru-RU'));
  return ENGLISH_MONTHS[month - 1];
}

export interface DateHint {
  text: string;
  error: boolean;
}

/** What the date field says under a typed text; null when the text already reads as its long form. */
export function dateHint(text: string | null | undefined, language: FormatLanguage = pageLanguage): DateHint | null {
  const { translate } = language;
  const typed = (text ?? '').trim().replace(/\s+/g, ' ');
  if (typed === '') return { text: translate('A year or a month is enough'), error: false };
  const parsed = parsePartialDate(typed, language);
  if (!parsed) return { text: translate('Not a date yet'), error: true };
  const long = formatDateLong(parsed, language);
  if (long.toLowerCase() === typed.toLowerCase()) return null;
  return { text: `→ ${long}`, error: false };
}
