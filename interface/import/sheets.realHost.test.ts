// Whole sheets as composers keep them, written by an independent writer,
// read back through the host, then analysed column by column.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import * as XLSX from 'xlsx';
import { openSpreadsheet, readSpreadsheetSheet } from '../exchange/openSpreadsheet';
import { startRealHost, type RealHost } from '../testing/realHost';
import { analyseSheet, type SheetAnalysis } from './analyseSheet';
import { foldDiscoVersions } from './discoExport';
import { findHeaderRow } from './headerRow';
import { urlTitleCount } from './columnChecks';
import type { MapContext } from './targets';

let host: RealHost;
let folder: string;

const context: MapContext = {
  platforms: [
    { id: 'p5', name: 'Pond5', code: 'P5' },
    { id: 'env', name: 'Envato / AudioJungle', code: 'ENV' },
    { id: 'art', name: 'Artlist', code: 'ART' },
  ],
  vocabLists: [
    { id: 'genre', name: 'Genre' },
    { id: 'subgenre', name: 'Subgenre' },
    { id: 'mood', name: 'Mood' },
    { id: 'theme', name: 'Use case' },
  ],
  textFields: [],
  checks: [],
  stageNames: ['Idea', 'Mix'],
};

function writeBook(name: string, rows: unknown[][], bookType: XLSX.BookType): string {
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), 'Tracks');
  const path = join(folder, name);
  XLSX.writeFile(book, path, { bookType });
  return path;
}

/** The rows of the file's first sheet as the import window gets them. */
async function readRows(path: string): Promise<string[][]> {
  const file = await openSpreadsheet(path);
  return (file.preloaded ?? (await readSpreadsheetSheet(path, file.sheetNames[0]))).rows;
}

const columnsOf = (analysis: SheetAnalysis) =>
  analysis.columns.map((column) => [column.header, column.suggestion, column.why]);

beforeAll(async () => {
  host = await startRealHost();
  folder = mkdtempSync(join(tmpdir(), 'quillmar-sheets-'));
});

afterAll(async () => {
  await host?.stop();
  rmSync(folder, { recursive: true, force: true });
});

describe('whole sheets through the host', () => {
  it('a distributor sheet: codes by their synonyms, the fuller Release, a P-line as a new field', async () => {
    const path = writeBook(
      'distributor.xlsx',
      [
        ['#', 'Track Title', 'ISRC', 'UPC', 'Album', 'Release', 'P-Line', 'Release Date', 'ISWC'],
        [1, 'Night Drive', 'QZABC2100001', '0123456789012', '', 'Night EP', '℗ 2021 Me', '2021-03-05', ''],
        [2, 'Dawn', 'QZABC2100002', '0123456789012', 'Night EP', 'Night EP', '℗ 2021 Me', '2021-03-05', 'T-123.456.789-0'],
        [3, 'Ночь', 'QZABC2100003', '0123456789029', '', 'Single', '℗ 2022 Me', '2022-01-20', ''],
      ],
      'xlsx',
    );
    const rows = await readRows(path);
    const analysis = analyseSheet(rows, context, findHeaderRow(rows));
    expect(columnsOf(analysis)).toEqual([
      ['#', { kind: 'track', key: 'catalogNumber' }, 'header'],
      ['Track Title', { kind: 'track', key: 'title' }, 'header'],
      ['ISRC', { kind: 'track', key: 'isrc' }, 'header'],
      ['UPC', { kind: 'track', key: 'upc' }, 'header'],
      ['Album', { kind: 'skip' }, 'taken'],
      ['Release', { kind: 'track', key: 'release' }, 'header'],
      ['P-Line', { kind: 'newField', name: 'P-Line' }, 'new'],
      ['Release Date', { kind: 'track', key: 'date' }, 'values'],
      ['ISWC', { kind: 'track', key: 'iswc' }, 'header'],
    ]);
    expect(analysis.trackRows).toBe(3);
  });

  it('a stock library sheet: platforms by name and by values, unknown marks, titles from store links', async () => {
    const path = writeBook(
      'library.xlsx',
      [
        ['Track', 'Pond5', 'AudioJungle', 'Uppbeat', 'MySite', 'Also on', 'Added'],
        ['https://audiojungle.net/item/dark-cinematic-trailer/123456', 'Live', '✓', 'yes', 'Live', 'Artlist, Pond5', '03/25/2021'],
        ['https://www.pond5.com/royalty-free-music/item/98765432-epic-rise', '✓', 'yes', 'no', 'Review', 'Artlist', '04/02/2021'],
        ['Calm Waters', 'x', '✓', 'yes', 'Live', 'Pond5 - review', '12/31/2021'],
        ['https://example.com/tracks/777', 'Live', 'live', 'no', 'Review', '', '01/15/2022'],
      ],
      'xlsx',
    );
    const rows = await readRows(path);
    const analysis = analyseSheet(rows, context, findHeaderRow(rows));
    expect(columnsOf(analysis)).toEqual([
      ['Track', { kind: 'track', key: 'title' }, 'header'],
      ['Pond5', { kind: 'platform', name: 'Pond5', platformId: 'p5' }, 'platform-name'],
      ['AudioJungle', { kind: 'platform', name: 'Envato / AudioJungle', platformId: 'env' }, 'values'],
      ['Uppbeat', { kind: 'platform', name: 'Uppbeat', platformId: null }, 'values'],
      ['MySite', { kind: 'platform', name: 'MySite', platformId: null }, 'values'],
      ['Also on', { kind: 'platformList', assumed: 'uploaded' }, 'values'],
      ['Added', { kind: 'track', key: 'date' }, 'header'],
    ]);
    expect(urlTitleCount(analysis.dataRows, [0])).toEqual({ count: 2, example: 'Dark Cinematic Trailer' });
    expect(analysis.trackRows).toBe(4);
  });

  it('the same in Russian, as a semicolon CSV with a byte order mark', async () => {
    const path = join(folder, 'каталог.csv');
    const table = [
      ['Название', 'Pond5', 'Свой сайт', 'Жанр', 'Настроение', 'Темп', 'Тональность', 'Где залито', 'Статус', 'Дата добавления', 'Комментарий'],
      ['Ночной город', 'залит', 'да', 'Эмбиент', 'спокойное', '90', 'Am', 'Artlist; Pond5', 'готово', '25.03.2021', 'хорошо'],
      ['Рассвет', 'на модерации', 'нет', 'Рок', 'бодрое', '128', 'E', 'Artlist (на модерации)', 'в работе', '03.04.2021', ''],
      ['Дождь', 'отклонён', 'да', 'Поп', 'грустное', '100', 'C', 'Pond5', 'готово', '12.05.2021', 'переделать'],
    ];
    writeFileSync(path, '\uFEFF' + XLSX.utils.sheet_to_csv(XLSX.utils.aoa_to_sheet(table), { FS: ';' }));
    const rows = await readRows(path);
    expect(rows).toEqual(table);
    const analysis = analyseSheet(rows, context, findHeaderRow(rows));
    expect(columnsOf(analysis)).toEqual([
      ['Название', { kind: 'track', key: 'title' }, 'header'],
      ['Pond5', { kind: 'platform', name: 'Pond5', platformId: 'p5' }, 'platform-name'],
      ['Свой сайт', { kind: 'newCheck', name: 'Свой сайт' }, 'values'],
      ['Жанр', { kind: 'vocab', listId: 'genre' }, 'header'],
      ['Настроение', { kind: 'vocab', listId: 'mood' }, 'header'],
      ['Темп', { kind: 'track', key: 'bpm' }, 'header'],
      ['Тональность', { kind: 'track', key: 'musicalKey' }, 'header'],
      ['Где залито', { kind: 'platformList', assumed: 'uploaded' }, 'header'],
      ['Статус', { kind: 'track', key: 'stage' }, 'values'],
      ['Дата добавления', { kind: 'track', key: 'date' }, 'header'],
      ['Комментарий', { kind: 'track', key: 'notes' }, 'header'],
    ]);
  });

  it('a header on row 3 under a title block, with a 2019 divider row', async () => {
    const path = writeBook(
      'grouped.ods',
      [
        ['My tracks, as of 2024'],
        [],
        ['#', 'Title', 'BPM', 'Genre', 'Notes'],
        ['2019'],
        [1, 'Rain', 120, 'Ambient', ''],
        [2, 'Snow', 128, 'Rock', 'loud'],
        ['2020'],
        [1, 'Hail', 90, 'Pop', ''],
      ],
      'ods',
    );
    const rows = await readRows(path);
    const h = findHeaderRow(rows);
    expect(h).toBe(2);
    const analysis = analyseSheet(rows, context, h);
    expect(columnsOf(analysis)).toEqual([
      ['#', { kind: 'track', key: 'catalogNumber' }, 'header'],
      ['Title', { kind: 'track', key: 'title' }, 'header'],
      ['BPM', { kind: 'track', key: 'bpm' }, 'header'],
      ['Genre', { kind: 'vocab', listId: 'genre' }, 'header'],
      ['Notes', { kind: 'track', key: 'notes' }, 'header'],
    ]);
    expect([analysis.dataRows.length, analysis.trackRows, analysis.dividers]).toEqual([5, 3, 2]);
  });

  it('a DISCO export in the old Excel format: versions fold into their tracks, one orphan stays', async () => {
    const header = ['Track ID', 'Title', 'Artist', 'BPM', 'Grouping', 'Main track id', 'Version label', '[read-only] Share link'];
    const table: string[][] = [header];
    for (let n = 1; n <= 30; n += 1) {
      table.push([`t${n}`, `Track ${n}`, 'Me', String(80 + n), '', '', '', `https://disco.ac/t${n}`]);
      if (n <= 9) table.push([`t${n}v`, `Track ${n} (30 sec)`, 'Me', '', '', `t${n}`, '30 sec', '']);
    }
    table.push(['lost', 'Lost (loop)', 'Me', '', '', 'gone', 'Loop', '']);
    expect(table.length - 1).toBe(40);
    const path = writeBook('disco.xls', table, 'biff8');
    const fold = foldDiscoVersions(await readRows(path));
    expect([fold.folded, fold.orphans, fold.disco, fold.rows.length - 1]).toEqual([9, 1, true, 31]);
    expect(fold.rows[1]).toEqual(['t1', 'Track 1', 'Me', '81', '', '', '', 'https://disco.ac/t1', '30 sec']);
    const analysis = analyseSheet(fold.rows, context, findHeaderRow(fold.rows));
    expect(analysis.columns.map((column) => [column.header, column.suggestion, column.why, column.skipNote])).toEqual([
      ['Track ID', { kind: 'newField', name: 'DISCO ID' }, 'header', undefined],
      ['Title', { kind: 'track', key: 'title' }, 'header', undefined],
      ['Artist', { kind: 'skip' }, 'header', 'one-name'],
      ['BPM', { kind: 'track', key: 'bpm' }, 'header', undefined],
      ['Grouping', { kind: 'skip' }, 'empty', undefined],
      ['Main track id', { kind: 'skip' }, 'header', 'disco-versions'],
      ['Version label', { kind: 'skip' }, 'header', 'disco-versions'],
      ['[read-only] Share link', { kind: 'skip' }, 'header', 'disco-own'],
      ['Versions', { kind: 'track', key: 'versions' }, 'header', undefined],
    ]);
    expect(analysis.trackRows).toBe(31);
  });
});

describe('broken and hostile files', () => {
  it.each([
    ['truncated.xlsx', () => Buffer.from('PK\u0003\u0004 not really a zip')],
    ['empty.ods', () => Buffer.alloc(0)],
    ['garbage.xls', () => Buffer.from(Array.from({ length: 4096 }, (_, n) => (n * 37) % 256))],
  ])('%s fails with a message and nothing to analyse', async (name, bytes) => {
    const path = join(folder, name);
    writeFileSync(path, bytes());
    await expect(readRows(path)).rejects.toEqual(expect.any(String));
  });

  it('a CSV of quotes, control characters and one huge cell is analysed without failing', async () => {
    const path = join(folder, 'hostile.csv');
    const huge = 'x'.repeat(200_000);
    // Long runs of spaces, separators and digits: what makes a careless pattern slow.
    const slow = `1${' '.repeat(100_000)}:1 ${'1 - '.repeat(50_000)}`;
    writeFileSync(
      path,
      `Title,"Notes\n",Extra,Other\n"Rain ""live""",${huge},${slow},\u0007\n'=1+1,x,"${slow}, ${slow}",\u0000\n"unclosed,quote\n`,
    );
    const rows = await readRows(path);
    const analysis = analyseSheet(rows, context, findHeaderRow(rows));
    expect(analysis.columns.slice(0, 3).map((column) => [column.header, column.suggestion.kind])).toEqual([
      ['Title', 'track'],
      ['Notes', 'track'],
      ['Extra', 'newField'],
    ]);
    expect(analysis.columns[1].samples[0]).toHaveLength(200_000);
    expect(analysis.trackRows).toBeGreaterThanOrEqual(1);
  });
});
