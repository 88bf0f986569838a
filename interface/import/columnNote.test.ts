// The popover's note: which of a column's cells come in other than they read,
// with the words that say so; the platform note names three words at most.
import { describe, expect, it } from 'vitest';
import type { ColumnInfo } from './analyseSheet';
import type { ImportCounts } from './importCounts';
import { columnNote, type ColumnNoteInput } from './columnNote';
import type { ImportTarget } from './targets';

const counts = (unknownMarks: ImportCounts['unknownMarks']) => ({ titleCols: [0], unknownMarks }) as ImportCounts;
const info = (suggestion: ImportTarget) => ({ index: 1, header: 'Column', suggestion }) as ColumnInfo;
const platform: ImportTarget = { kind: 'platform', name: 'Pond5', platformId: 'p5' };
const rows = (values: string[]) => values.map((value) => ['Song', value]);

const note = (change: Partial<ColumnNoteInput>) =>
  columnNote({ column: 1, info: info(platform), target: platform, reason: null, counts: counts([]), dataRows: [], stageNames: [], titleIndex: 0, ...change });

describe('columnNote', () => {
  it.each<[string, Partial<ColumnNoteInput>, string | null]>([
    ['a platform column without odd marks', {}, null],
    ['a platform column before the counts', { counts: null }, null],
    [
      'two odd words, joined with or',
      { counts: counts([{ column: 1, count: 3, words: ['soon', 'maybe'] }]) },
      '3 cells say “soon” or “maybe”. They come in as Not marked. Change them after the import with the brush.',
    ],
    [
      'five odd words, three of them named',
      { counts: counts([{ column: 1, count: 1, words: ['a', 'b', 'c', 'd', 'e'] }]) },
      '1 cell says “a”, “b”, “c” and 2 more. It comes in as Not marked. Change it after the import with the brush.',
    ],
    [
      'a BPM column with words in it',
      { info: info({ kind: 'track', key: 'bpm' }), target: { kind: 'track', key: 'bpm' }, reason: { code: 'unreadable', kind: 'bpm' }, dataRows: rows(['120', 'fast', 'slow']) },
      '2 cells aren’t BPM numbers. They come in empty.',
    ],
    [
      'a stage column sending some rows to In progress',
      { target: { kind: 'track', key: 'stage' }, dataRows: rows(['WIP', 'done', 'Mixing']), stageNames: ['Mixing'] },
      '2 tracks go to In progress: “WIP”, “Mixing”. The rest go to the catalog.',
    ],
    ['a stage column with nothing in progress', { target: { kind: 'track', key: 'stage' }, dataRows: rows(['done']) }, null],
    [
      'the title column read from store links',
      { column: 0, target: { kind: 'track', key: 'title' }, dataRows: [['www.pond5.com/item/epic-rise']] },
      '1 name is read from store links, like “Epic Rise”.',
    ],
    ['a plain title column', { column: 0, target: { kind: 'track', key: 'title' }, dataRows: [['Rain']] }, null],
  ])('%s', (_, change, expected) => {
    expect(note(change)).toBe(expected);
  });
});
