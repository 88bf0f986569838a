// Month words of both languages, and the month a typed word names.
import type { UiLanguage } from '../i18n/language';

export const ENGLISH_MONTHS = [
  'January',
  'February',
  'March',
  'April',
  'May',
  'June',
  'July',
  'August',
  'September',
  'October',
  'November',
  'December',
] as const;

/** Month names as they stand after a day: "5 марта". */
export const RUSSIAN_GENITIVE_MONTHS = [
  'января',
  'февраля',
  'марта',
  'апреля',
  'мая',
  'июня',
  'июля',
  'августа',
  'сентября',
  'октября',
  'ноября',
  'декабря',
] as const;

// "ма" would take March and May alike: May is recognised on its own.
const RUSSIAN_PREFIXES = ['янв', 'фев', 'мар', 'апр', null, 'июн', 'июл', 'авг', 'сен', 'окт', 'ноя', 'дек'] as const;

/** The day-and-month word of a month (1 to 12): "Mar" in English, "марта" in Russian. */
export function dayMonthWord(month: number, language: UiLanguage): string {
  return language === 'ru' ? RUSSIAN_GENITIVE_MONTHS[month - 1] : ENGLISH_MONTHS[month - 1].slice(0, 3);
}

/** The month (1 to 12) a typed word names, or null. */
export function monthOfWord(word: string, language: UiLanguage): number | null {
  const lower = word.toLowerCase();
  if (language === 'ru' && /^\p{Script=Cyrillic}/u.test(lower)) {
    if (lower === 'май' || lower.startsWith('мая')) return 5;
    const at = RUSSIAN_PREFIXES.findIndex((prefix) => prefix !== null && lower.startsWith(prefix));
    return at >= 0 ? at + 1 : null;
  }
  if (lower.length < 3) return null;
  const at = ENGLISH_MONTHS.findIndex((name) => name.toLowerCase().startsWith(lower));
  return at >= 0 ? at + 1 : null;
}
