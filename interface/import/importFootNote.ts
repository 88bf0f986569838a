// The line beside the Import button: what blocks it, what is not looked at,
// and what comes in differently, as many as fit in two short sentences.
import { joinList, translate, translatePlural } from '../i18n/translate';
import type { ColumnInfo } from './analyseSheet';
import type { Blocker, ImportCounts } from './importCounts';

export interface FootNoteInput {
  counts: ImportCounts;
  blocker: Blocker | null;
  /** Yellow columns not looked at yet. */
  undone: number;
  sheet: { links: number; colored: number };
  columns: readonly ColumnInfo[];
  titleIndex: number;
  headerOf(column: number): string;
}

export function importFootNote({ counts, blocker, undone, sheet, columns, titleIndex, headerOf }: FootNoteInput): string {
  const items: Array<[string, number]> = [];
  if (blocker) items.push([blocker.text, 2]);
  if (undone > 0) {
    items.push([
      `${translatePlural(undone, '{n} column not looked at yet.', '{n} columns not looked at yet.')} ${translatePlural(undone, 'It imports as quillmar guessed.', 'They import as quillmar guessed.')}`,
      2,
    ]);
  }
  const marksTotal = counts.unknownMarks.reduce((sum, entry) => sum + entry.count, 0);
  if (marksTotal > 0) {
    const [first] = counts.unknownMarks;
    const said =
      counts.unknownMarks.length > 1
        ? translatePlural(marksTotal, '{total} mark in {n} platform columns comes in as Not marked.', '{total} marks in {n} platform columns come in as Not marked.', { total: marksTotal, n: counts.unknownMarks.length })
        : first.words.length === 1
          ? translatePlural(first.count, '{n} “{word}” mark in {col} comes in as Not marked.', '{n} “{word}” marks in {col} come in as Not marked.', { word: first.words[0], col: headerOf(first.column) })
          : translatePlural(first.count, '{n} mark in {col} comes in as Not marked.', '{n} marks in {col} come in as Not marked.', { col: headerOf(first.column) });
    items.push([`${said} ${translatePlural(marksTotal, 'Change it after the import with the brush.', 'Change them after the import with the brush.')}`, 2]);
  }
  if (sheet.links > 0 || sheet.colored > 0) {
    items.push([
      sheet.links > 0 && sheet.colored > 0
        ? translate('Links and cell colours stay in the file.')
        : sheet.links > 0
          ? translate('Links stay in the file.')
          : translate('Cell colours stay in the file.'),
      1,
    ]);
  }
  if (titleIndex >= 0 && columns[titleIndex]?.header.trim().toLowerCase() !== 'title') {
    const names = counts.titleCols.map(headerOf);
    items.push([
      names.length > 1
        ? translate('Titles come from {names}. Rows where all are empty are left out.', { names: joinList(names) })
        : translate('Titles come from {names}. Rows where it is empty are left out.', { names: names[0] ?? '' }),
      2,
    ]);
  }
  // Each item costs its length; the line holds two.
  let budget = 2;
  const taken: string[] = [];
  for (const [text, cost] of items) {
    if (cost > budget) continue;
    taken.push(text);
    budget -= cost;
  }
  return taken.join(' ');
}
