// The foot line holds two short sentences' worth: what comes first takes its
// place, and what no longer fits is left out even when something after it would fit.
import { describe, expect, it } from 'vitest';
import type { ColumnInfo } from './analyseSheet';
import type { ImportCounts } from './importCounts';
import { importFootNote, type FootNoteInput } from './importFootNote';

const counts: ImportCounts = {
  titleColumn: 0,
  titleCols: [0],
  rows: 3,
  inCatalogue: 0,
  examples: [],
  merged: 0,
  newTracks: 3,
  updates: 0,
  numberCollisions: 0,
  releases: { releases: 0, tracks: 0 },
  newStages: [],
  workColumns: [],
  unknownMarks: [],
};
const column = (header: string, index: number) => ({ index, header }) as ColumnInfo;
const base: FootNoteInput = {
  counts,
  blocker: null,
  undone: 0,
  sheet: { links: 0, colored: 0 },
  columns: [column('Title', 0), column('Pond5', 1)],
  titleIndex: 0,
  headerOf: (at) => ['Title', 'Pond5', 'Name'][at],
};

describe('importFootNote', () => {
  it.each<[string, Partial<FootNoteInput>, string]>([
    ['nothing to say', {}, ''],
    ['a blocker, before the columns not looked at', { blocker: { text: 'Name the list these tracks go into.', changeRow: false }, undone: 2 }, 'Name the list these tracks go into.'],
    ['one column not looked at, and no room for the links', { undone: 1, sheet: { links: 3, colored: 0 } }, '1 column not looked at yet. It imports as quillmar guessed.'],
    ['links and colours, taking half the line', { sheet: { links: 1, colored: 2 } }, 'Links and cell colours stay in the file.'],
    [
      'the links fit, the title note after them does not',
      { sheet: { links: 0, colored: 1 }, columns: [column('Name', 0)], counts: { ...counts, titleCols: [2, 1] } },
      'Cell colours stay in the file.',
    ],
    [
      'titles from another column, with their fallbacks',
      { columns: [column('Name', 0)], counts: { ...counts, titleCols: [2, 1] } },
      'Titles come from Name and Pond5. Rows where all are empty are left out.',
    ],
    [
      'one odd word in one platform column',
      { counts: { ...counts, unknownMarks: [{ column: 1, count: 2, words: ['soon'] }] } },
      '2 “soon” marks in Pond5 come in as Not marked. Change them after the import with the brush.',
    ],
    [
      'odd marks over two platform columns',
      { counts: { ...counts, unknownMarks: [{ column: 1, count: 1, words: ['a'] }, { column: 2, count: 2, words: ['b', 'c'] }] } },
      '3 marks in 2 platform columns come in as Not marked. Change them after the import with the brush.',
    ],
  ])('%s', (_, change, expected) => {
    expect(importFootNote({ ...base, ...change })).toBe(expected);
  });
});
