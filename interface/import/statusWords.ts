// The marks people put in a platform column, and the other word lists cells
// are read with.
import { liveStatusWords } from '../fields/checks';
import type { TrackStatus } from './targets';

export interface StatusWord {
  status: TrackStatus;
  strong: boolean;
}

const statusWordGroups: ReadonlyArray<[TrackStatus, boolean, readonly string[]]> = [
  ['uploaded', true, liveStatusWords],
  ['not_uploaded', true, ['false', 'no', 'n', '❌', '✖', '✗', 'нет', 'to upload', 'todo', 'to do', 'not uploaded', 'не залит', 'не загружен', 'нужно залить']],
  ['pending', true, ['review', 'pending', 'in review', 'moderation', 'на модерации', 'модерация', 'проверка', 'ревью', 'submitted', 'sent', 'отправлен', 'отправлено']],
  ['rejected', true, ['reject', 'rejected', 'declined', 'отклонён', 'отклонен', 'отказ', 'отклонено']],
  ['uploaded', false, ['1', '+']],
  ['not_marked', false, ['0', '-', '—', '–', 'n/a', 'na', 'not marked', 'не отмечено']],
];

/** Lower-cased status word -> its status and whether it is a strong mark. */
export const statusWordMap: ReadonlyMap<string, StatusWord> = new Map(
  statusWordGroups.flatMap(([status, strong, words]) => words.map((word) => [word, { status, strong }] as const)),
);

/** Marks that say yes or no and nothing more. */
export const plainMarks: ReadonlySet<string> = new Set(['true', 'false', 'yes', 'no', 'y', 'n', 'да', 'нет', '✅', '✔', '☑', '✓', '❌', '✖', '✗', 'live', 'uploaded']);

/** Words that only a status column would hold. */
export const statusOnlyWords: ReadonlySet<string> = new Set(['review', 'reject', 'to upload']);

/** Cells that mean "nothing here", left out when unreadable values are counted. */
export const blankWords: ReadonlySet<string> = new Set(['-', '—', '–', 'n/a', 'na', 'no', 'none', '?', 'нет']);

const plain = (text: string) => text.trim().toLowerCase();

export function statusWordOf(text: string): StatusWord | null {
  return statusWordMap.get(plain(text)) ?? null;
}

/** The status a cell says; not_marked for an empty cell or an unknown word. */
export function cellStatus(text: string): TrackStatus {
  return statusWordOf(text)?.status ?? 'not_marked';
}

export function isLiveWord(text: string): boolean {
  return statusWordOf(text)?.status === 'uploaded';
}

export function strongStatusOf(text: string): TrackStatus | null {
  const word = statusWordOf(text);
  return word?.strong ? word.status : null;
}

export function isBlankWord(text: string): boolean {
  return blankWords.has(plain(text));
}

/** Parts split at commas and semicolons, trimmed, empty ones dropped. */
export function splitValues(text: string): string[] {
  return text
    .split(/[,;]/)
    .map((part) => part.trim())
    .filter((part) => part !== '');
}

/** Parts of a platform-list cell: split at , ; | + and line feeds. */
export function splitPlatformCell(text: string): string[] {
  return text
    .split(/[,;|+\n]/)
    .map((part) => part.trim())
    .filter((part) => part !== '');
}

const yesNoWords = new Set(['yes', 'no', 'y', 'n', 'да', 'нет']);

export function isYesNoColumn(values: readonly string[]): boolean {
  return values.length > 0 && values.every((value) => yesNoWords.has(plain(value)));
}

const duplicateWords = new Set(['duplicate', 'duplicates', 'dup', 'dupe', 'дубль', 'дубликат', 'повтор']);
const uniqueWords = new Set(['ok', 'ок', 'no', '-', 'unique', 'нет']);

/** Only duplicate and unique words, at least one duplicate word. */
export function isDuplicateFlagColumn(values: readonly string[]): boolean {
  const words = values.map(plain);
  return words.some((word) => duplicateWords.has(word)) && words.every((word) => duplicateWords.has(word) || uniqueWords.has(word));
}
