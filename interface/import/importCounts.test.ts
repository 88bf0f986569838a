import { describe, expect, it } from 'vitest';
import { analyseSheet } from './analyseSheet';
import { countImport, importBlocker, type CountInput } from './importCounts';
import type { DuplicatePolicy, ImportMapping } from './importTypes';
import { emptyImportResult } from './importTypes';
import { importSummary, needsUndoStep } from './importSummary';
import { rowName } from './rowName';
import type { MapContext } from './targets';

const context: MapContext = { platforms: [{ id: 'p5', name: 'Pond5', code: 'P5' }], vocabLists: [], textFields: [], checks: [], stageNames: ['Mix'] };
const sheet = [
  ['Title', '#', 'Pond5', 'Release', 'Board stage', 'To-do', 'Fix notes'],
  ['Rain', '1', 'live', 'Night EP', '', 'mix it', ''],
  ['rain', '1', 'maybe', 'Night EP', '', '', ''],
  ['Snow', '7', 'soon', '', 'Vocals', '', 'too loud'],
  ['Old', '8', 'live', 'Single', '', '', ''],
  ['', '9', '', '', '', '', ''],
];

function input(onDuplicate: DuplicatePolicy): CountInput {
  const analysis = analyseSheet(sheet, context, 0);
  const mapping: ImportMapping = {
    targets: analysis.columns.map((column) => column.suggestion),
    listId: 'stocks',
    onDuplicate,
    onNumberCollision: 'keep',
    titleFrom: analysis.titleFallbacks,
    headerRow: 0,
    listWords: new Map(),
    mapContext: context,
  };
  return {
    dataRows: analysis.dataRows,
    columns: analysis.columns,
    mapping,
    removedFallbacks: new Set(),
    existingTitles: new Set(['old']),
    existingNumbers: new Set(['7', '8']),
    existingReleases: [],
    stageNames: ['Mix'],
  };
}

describe('countImport', () => {
  it.each([
    ['skip', 2, 0],
    ['fill', 2, 1],
    ['add', 3, 0],
  ] as const)('with policy %s: %d new, %d updated', (policy, newTracks, updates) => {
    const counts = countImport(input(policy));
    expect([counts.rows, counts.inCatalogue, counts.examples, counts.merged, counts.newTracks, counts.updates]).toEqual([4, 1, ['Old'], 1, newTracks, updates]);
    expect([counts.numberCollisions, counts.newStages, counts.workColumns]).toEqual([2, ['Vocals'], ['To-do', 'Fix notes']]);
    expect(counts.unknownMarks).toEqual([{ column: 2, count: 2, words: ['maybe', 'soon'] }]);
  });
});

describe('importBlocker', () => {
  const counts = countImport(input('skip'));
  it.each([
    [{ ...counts, titleColumn: -1 }, 1, 0, true, 'Row 2 holds a track, not column names. Every track needs a title.', true],
    [{ ...counts, titleColumn: -1 }, -1, 0, true, 'Without a row of names, no column goes to Title. Every track needs a title.', true],
    [{ ...counts, titleColumn: -1 }, 0, 0, true, 'No column goes to Title. Every track needs a title.', true],
    [counts, 0, 0, false, 'Name the list these tracks go into.', false],
    [{ ...counts, rows: 0 }, 0, 0, true, 'No row here has a title. Every track needs a title.', true],
    [{ ...counts, newTracks: 0 }, 0, 0, true, 'Every track here is already in your catalog. To update them, choose Fill in the blanks.', false],
  ])('%#', (blocked, headerRow, detectedHeaderRow, listChosen, text, changeRow) => {
    expect(importBlocker({ counts: blocked, headerRow, detectedHeaderRow, listChosen })).toEqual({ text, changeRow });
  });

  it('lets a sheet with tracks through', () => {
    expect(importBlocker({ counts, headerRow: 0, detectedHeaderRow: 0, listChosen: true })).toBeNull();
    expect(importBlocker({ counts: { ...counts, newTracks: 0, updates: 3 }, headerRow: 0, detectedHeaderRow: 0, listChosen: true })).toBeNull();
  });
});

describe('rowName', () => {
  const headerOf = (column: number) => ['Title', 'Link', 'Alt'][column];
  it.each([
    [['Rain', '', ''], null, 'Rain'],
    [['https://x.com/item/dark-rain/1', '', ''], 'Read from the store link in this cell.', 'Dark Rain'],
    [['', 'https://x.com/item/dark-rain/1', ''], 'Read from the store link in Link.', 'Dark Rain'],
    [['', '', 'Snow'], 'From Alt.', 'Snow'],
    [['', '', ''], null, ''],
  ])('%j', (row, note, name) => {
    expect(rowName(row, [0, 1, 2], headerOf)).toEqual({ name, note });
  });
});

describe('importSummary and needsUndoStep', () => {
  const base = emptyImportResult(10);
  it.each([
    [{ ...base, inserted: 3, updated: 1, skipped: 2 }, '3 imported, 1 updated, 2 skipped', true],
    [base, 'Nothing imported', false],
    [{ ...base, inserted: 40, aborted: true }, '40 imported (stopped)', true],
    [{ ...base, aborted: true, createdListId: 'l' }, 'Nothing imported (stopped)', true],
    [{ ...base, aborted: true }, 'Nothing imported (stopped)', false],
    [{ ...base, inserted: 250, failed: 'disk full' }, '250 imported — then it hit an error and stopped', true],
    [{ ...base, failed: 'disk full', createdListId: 'l' }, 'Nothing imported — then it hit an error and stopped', true],
    [{ ...base, failed: 'disk full' }, 'Nothing imported — then it hit an error and stopped', false],
  ])('%#', (result, summary, undo) => {
    expect(importSummary(result)).toBe(summary);
    expect(needsUndoStep(result)).toBe(undo);
  });
});
