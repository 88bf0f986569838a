// Stored dates and times as the interface shows them, and how long ago or
// ahead a time lies.
import { pageLanguage, type FormatLanguage } from './formatLanguage';
import { dayMonthWord } from './months';

const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

/** "5 Mar 2024" or "5 марта 2024" for a YYYY-MM-DD text; "—" for empty; anything else unchanged. */
export function formatDateIso(iso: string | null | undefined, language: FormatLanguage = pageLanguage): string {
  const text = iso ?? '';
  if (text === '') return '—';
  const match = ISO_DATE.exec(text);
  if (!match) return text;
  const [year, month, day] = match.slice(1).map(Number);
  if (year === 0 || month === 0 || day === 0 || month > 12) return text;
  return `${day} ${dayMonthWord(month, language.language)} ${match[1]}`;
}

/** A Unix time in local time: "5 Mar 2024, 09:07". */
export function formatDateTime(unixSeconds: number, language: FormatLanguage = pageLanguage): string {
  const date = new Date(unixSeconds * 1000);
  const two = (n: number) => String(n).padStart(2, '0');
  const word = dayMonthWord(date.getMonth() + 1, language.language);
  return `${date.getDate()} ${word} ${date.getFullYear()}, ${two(date.getHours())}:${two(date.getMinutes())}`;
}

export function nowSeconds(): number {
  return Date.now() / 1000;
}

const DAY = 86_400;

/** How long ago a Unix time was; a time in the future is "just now". */
export function formatAgo(unixSeconds: number, now: number = nowSeconds(), language: FormatLanguage = pageLanguage): string {
  const { translate, translatePlural } = language;
  const seconds = Math.max(0, now - unixSeconds);
  if (seconds < 60) return translate('just now');
  const minutes = Math.floor(seconds / 60);
  if (minutes < 60) return translatePlural(minutes, '{n} minute ago', '{n} minutes ago');
  const hours = Math.floor(seconds / 3600);
  if (hours < 24) return translatePlural(hours, '{n} hour ago', '{n} hours ago');
  const days = Math.floor(seconds / DAY);
  if (days === 1) return translate('yesterday');
  if (days < 30) return translatePlural(days, '{n} day ago', '{n} days ago');
  const months = Math.max(1, Math.floor(days / 30.44));
  if (months < 12) return translatePlural(months, '{n} month ago', '{n} months ago');
  return translatePlural(Math.floor(days / 365.25), '{n} year ago', '{n} years ago');
}

/** A signed number of days as "3 days ago", "in 2 months", "in 4 years". */
export function formatDaysAway(days: number, language: FormatLanguage = pageLanguage): string {
  const { translatePlural } = language;
  const away = Math.abs(days);
  const past = days < 0;
  if (away < 45) {
    const n = Math.round(away);
    return past ? translatePlural(n, '{n} day ago', '{n} days ago') : translatePlural(n, 'in {n} day', 'in {n} days');
  }
  if (away < 730) {
    const n = Math.round(away / 30.44);
    return past ? translatePlural(n, '{n} month ago', '{n} months ago') : translatePlural(n, 'in {n} month', 'in {n} months');
  }
  const n = Math.round(away / 365.25);
  return past ? translatePlural(n, '{n} year ago', '{n} years ago') : translatePlural(n, 'in {n} year', 'in {n} years');
}

/** "5 Mar" or "5 марта": the day and short month of a stored date or time; anything else unchanged. */
export function formatShortDate(stored: string | null | undefined, language: FormatLanguage = pageLanguage): string {
  const match = /^(\d{4})-(\d{2})-(\d{2})/.exec(stored ?? '');
  if (!match) return stored ?? '';
  const month = Number(match[2]);
  if (month < 1 || month > 12) return stored ?? '';
  return `${Number(match[3])} ${dayMonthWord(month, language.language)}`;
}
