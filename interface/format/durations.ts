// Play lengths as a clock and in words.
import { pageLanguage, type FormatLanguage } from './formatLanguage';

/** Whole seconds, never negative; the tiny addition keeps 59.9999995 from reading as 0:59. */
function wholeSeconds(seconds: number): number {
  const whole = Math.floor(seconds + 1e-6);
  return Number.isFinite(whole) && whole > 0 ? whole : 0;
}

/** "m:ss", or "h:mm:ss" from an hour on. */
export function formatClock(seconds: number): string {
  const total = wholeSeconds(seconds);
  const two = (n: number) => String(n).padStart(2, '0');
  const hours = Math.floor(total / 3600);
  const minutes = Math.floor((total % 3600) / 60);
  const rest = total % 60;
  return hours > 0 ? `${hours}:${two(minutes)}:${two(rest)}` : `${minutes}:${two(rest)}`;
}

/** "1 hour 2 minutes", "5 seconds"; zero parts left out, the seconds kept when nothing else shows. */
export function formatDurationWords(seconds: number, language: FormatLanguage = pageLanguage): string {
  const { translateCount } = language;
  const total = wholeSeconds(seconds);
  const hours = Math.floor(total / 3600);
  const minutes = Math.floor((total % 3600) / 60);
  const rest = total % 60;
  const parts: string[] = [];
  if (hours > 0) parts.push(translateCount(hours, 'hour', 'hours'));
  if (minutes > 0) parts.push(translateCount(minutes, 'minute', 'minutes'));
  if (rest > 0 || parts.length === 0) parts.push(translateCount(rest, 'second', 'seconds'));
  return parts.join(' ');
}
