// Counts the import window shows about a column before the import runs.
import { findYear, numberText } from './cellNumbers';
import { detectDateOrder, parseImportDate } from './importDates';
import { readRowTitle } from './rowTitle';
import { stageOfCell } from './stageWords';
import { isBlankWord } from './statusWords';
import type { ImportTarget } from './targets';

/** Values of a date, year or BPM column that its reader cannot read; blank words are not counted. */
export function countUnreadable(rows: readonly (readonly string[])[], column: number, target: ImportTarget): number {
  if (target.kind !== 'track' || !['date', 'year', 'bpm'].includes(target.key)) return 0;
  const values = rows.map((row) => (row[column] ?? '').trim()).filter((value) => value !== '' && !isBlankWord(value));
  if (target.key === 'date') {
    const order = detectDateOrder(values);
    return values.filter((value) => parseImportDate(value, order) === null).length;
  }
  const reads = target.key === 'year' ? findYear : numberText;
  return values.filter((value) => reads(value) === null).length;
}

/** Rows whose title is made from a store link, and the first such title. */
export function urlTitleCount(rows: readonly (readonly string[])[], titleCols: readonly number[]): { count: number; example: string | null } {
  let count = 0;
  let example: string | null = null;
  for (const row of rows) {
    const source = readRowTitle(row, titleCols);
    if (!source.fromLink) continue;
    count += 1;
    example ??= source.title;
  }
  return { count, example };
}

/** Rows a stage column sends to In progress, the words that did it (first spelling of each), and the other rows. */
export function inProgressCount(
  rows: readonly (readonly string[])[],
  column: number,
  stageNames: readonly string[],
): { count: number; words: string[]; rest: number } {
  const words = new Map<string, string>();
  let count = 0;
  for (const row of rows) {
    const cell = (row[column] ?? '').trim();
    if (stageOfCell(cell, stageNames).stage !== 'in_progress') continue;
    count += 1;
    if (!words.has(cell.toLowerCase())) words.set(cell.toLowerCase(), cell);
  }
  return { count, words: [...words.values()], rest: rows.length - count };
}
