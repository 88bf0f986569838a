// The texts of the update dialog that come from the update's data.
import { ENGLISH_MONTHS, RUSSIAN_GENITIVE_MONTHS } from '../format/months';
import { pageLanguage, type FormatLanguage } from '../format/formatLanguage';

/** "2 March 2026" ("2 марта 2026" in Russian) for a date beginning YYYY-MM-DD, else null. */
export function releaseDateText(date: string | null, language: FormatLanguage = pageLanguage): string | null {
  const match = date ? /^(\d{4})-(\d{2})-(\d{2})/.exec(date) : null;
  if (!match) return null;
  const month = Number(match[2]);
  if (month < 1 || month > 12) return null;
  const names = language.language === 'ru' ? RUSSIAN_GENITIVE_MONTHS : ENGLISH_MONTHS;
  return `${Number(match[3])} ${names[month - 1]} ${match[1]}`;
}

export interface ReleaseNotes {
  paragraphs: string[];
  points: string[];
}

/** Lines trimmed, empty ones dropped; "- " lines are points, the rest paragraphs. */
export function releaseNotes(notes: string): ReleaseNotes {
  const paragraphs: string[] = [];
  const points: string[] = [];
  for (const raw of notes.split(/\r?\n/)) {
    const line = raw.trim();
    if (!line) continue;
    if (line.startsWith('- ')) points.push(line.slice(2));
    else paragraphs.push(line);
  }
  return { paragraphs, points };
}

/** Points shown before "Show all": all up to six, else the first five. */
export const POINTS_SHOWN = 5;
export function visiblePoints(points: string[], showAll: boolean): string[] {
  return showAll || points.length <= POINTS_SHOWN + 1 ? points : points.slice(0, POINTS_SHOWN);
}

/** Bytes in decimal megabytes with one decimal: "12.3 MB", "12,3 МБ". */
export function megabytes(bytes: number, language: FormatLanguage = pageLanguage): string {
  const number = (bytes / 1_000_000).toFixed(1);
  return `${language.language === 'ru' ? number.replace('.', ',') : number} ${language.translate('MB')}`;
}
