import { describe, expect, it } from 'vitest';
import { analyseSheet } from './analyseSheet';
import { findDiscoListColumn, foldDiscoVersions, isDiscoExport } from './discoExport';
import type { MapContext } from './targets';

const context: MapContext = {
  platforms: [],
  vocabLists: [{ id: 'genre', name: 'Genre' }],
  textFields: [{ id: 'f-disco', name: 'disco id' }],
  checks: [{ id: 'c-sync', name: 'Sync Brief' }],
};

describe('isDiscoExport', () => {
  it.each([
    [['Track ID', 'Title', 'Grouping'], true],
    [['Track ID', 'PRO Number'], false],
    [['Track ID', 'ProNumber'], true],
    [['Track_ID', 'Main track id'], true],
    [['Track ID', ' [Read-Only] Waveform'], true],
    [['Title', 'Grouping', 'Main track id'], false],
    [[], false],
  ])('%j: %s', (headers, disco) => {
    expect(isDiscoExport(headers)).toBe(disco);
  });
});

describe('findDiscoListColumn', () => {
  const headers = ['Track ID', 'Title', '[read-only] Link', 'Sync brief', 'Picked'];
  it('finds the first own column marked with x, and whether every row is marked', () => {
    expect(findDiscoListColumn(headers, [['1', 'Rain', 'x', 'X', 'x'], ['2', 'Snow', 'x', '', 'x'], ['', '', '', '', '']])).toEqual({
      index: 3,
      name: 'Sync brief',
      all: false,
    });
    expect(findDiscoListColumn(headers, [['1', 'Rain', 'x', 'no', 'x'], ['2', 'Snow', '', 'x', 'X']])).toEqual({ index: 4, name: 'Picked', all: true });
    expect(findDiscoListColumn(headers, [['1', 'Rain', '', '', '']])).toBeNull();
  });
});

describe('the DISCO rules on the columns', () => {
  const header = ['Track ID', 'Title', 'Artist', 'Composer', 'Internal comment', 'Main track id', 'Nesting position', '[read-only] Link', 'Sync brief', 'Genre', 'Version label'];
  const rows = [
    header,
    ['1', 'Rain', 'Me', 'A. Writer', 'ok', '', '', 'http://x', 'x', 'Ambient', ''],
    ['2', 'Snow', 'me ', 'B. Writer', '', '', '', 'http://y', '', 'Rock', ''],
  ];

  it('sets up every DISCO column, with skip notes on filled skipped ones', () => {
    const columns = analyseSheet(rows, context, 0).columns;
    expect(columns.map((column) => [column.header, column.suggestion, column.why, column.skipNote])).toEqual([
      ['Track ID', { kind: 'field', fieldId: 'f-disco' }, 'header', undefined],
      ['Title', { kind: 'track', key: 'title' }, 'header', undefined],
      ['Artist', { kind: 'skip' }, 'header', 'one-name'],
      ['Composer', { kind: 'newField', name: 'Composer' }, 'header', undefined],
      ['Internal comment', { kind: 'newField', name: 'Internal comment' }, 'header', undefined],
      ['Main track id', { kind: 'skip' }, 'empty', undefined],
      ['Nesting position', { kind: 'skip' }, 'empty', undefined],
      ['[read-only] Link', { kind: 'skip' }, 'header', 'disco-own'],
      ['Sync brief', { kind: 'check', checkId: 'c-sync' }, 'header', undefined],
      ['Genre', { kind: 'vocab', listId: 'genre' }, 'header', undefined],
      ['Version label', { kind: 'skip' }, 'empty', undefined],
    ]);
  });

  it('skips a list column that marks every row, and makes a new DISCO ID field', () => {
    const marked = rows.map((row, n) => (n === 2 ? row.map((cell, at) => (at === 8 ? 'x' : cell)) : row));
    const columns = analyseSheet(marked, { ...context, textFields: [], checks: [] }, 0).columns;
    expect([columns[0].suggestion, columns[8].suggestion, columns[8].skipNote]).toEqual([
      { kind: 'newField', name: 'DISCO ID' },
      { kind: 'skip' },
      'disco-list',
    ]);
  });
});

describe('foldDiscoVersions', () => {
  const header = ['Track ID', 'Title', 'Main track id', 'Version label', 'BPM'];

  function exportOf(mains: number, versionsPerMain: number[], orphans: number): string[][] {
    const rows = [['My DISCO playlist'], header];
    for (let m = 1; m <= mains; m += 1) {
      rows.push([`m${m}`, `Track ${m}`, '', '', '120']);
      for (let v = 1; v <= (versionsPerMain[m - 1] ?? 0); v += 1) rows.push([`m${m}v${v}`, `Track ${m} (cut ${v})`, `m${m}`, v === 2 ? '' : `Cut, ${v};short`, '']);
    }
    for (let o = 1; o <= orphans; o += 1) rows.push([`o${o}`, `Orphan ${o}`, 'gone', 'Loop', '']);
    return rows;
  }

  it('folds 10 versions of 40 rows into 30 tracks with a Versions column, keeping the orphan', () => {
    const rows = exportOf(29, [3, 3, 2, 1, 1], 1);
    expect(rows.length - 2).toBe(40);
    const fold = foldDiscoVersions(rows);
    expect([fold.folded, fold.orphans, fold.disco]).toEqual([10, 1, true]);
    expect(fold.rows).toHaveLength(2 + 30);
    expect(fold.rows[0]).toEqual(['My DISCO playlist']);
    expect(fold.rows[1]).toEqual([...header, 'Versions']);
    expect(fold.rows[2]).toEqual(['m1', 'Track 1', '', '', '120', 'Cut 1 short, Track 1 (cut 2), Cut 3 short']);
    expect(fold.rows[5]).toEqual(['m4', 'Track 4', '', '', '120', 'Cut 1 short']);
    expect(fold.rows[10]).toEqual(['m9', 'Track 9', '', '', '120', '']);
    expect(fold.rows.at(-1)).toEqual(['o1', 'Orphan 1', 'gone', 'Loop', '', '']);

    const analysis = analyseSheet(fold.rows, { platforms: [], vocabLists: [], textFields: [] }, 1);
    expect([analysis.columns[5].suggestion, analysis.columns[5].why]).toEqual([{ kind: 'track', key: 'versions' }, 'header']);
    expect(analysis.trackRows).toBe(30);
  });

  it.each([
    [[['Title', 'BPM'], ['Rain', '120']], 0, 0, false, 'not a DISCO export'],
    [[['Track ID', 'Title', 'Grouping'], ['1', 'Rain', '']], 0, 0, true, 'no Main track id column'],
    [[header, ['1', 'Rain', '', '', ''], ['2', 'Snow', 'x', '', '']], 0, 1, true, 'only orphans'],
    [[['just', 'data', 'no'], ['header', 'here', 'yes']], 0, 0, false, 'no DISCO header row'],
  ])('leaves the rows as they are: %s', (rows, folded, orphans, disco) => {
    expect(foldDiscoVersions(rows)).toEqual({ rows, folded, orphans, disco });
  });
});
