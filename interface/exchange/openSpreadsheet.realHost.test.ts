import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import * as XLSX from 'xlsx';
import { startRealHost, type RealHost } from '../testing/realHost';
import { onSpreadsheetProgress, openSpreadsheet, readSpreadsheetSheet, type ReadProgress } from './openSpreadsheet';

// Texts the answer must carry unchanged, the cells' separators among them.
const awkward = [
  ['quote " \'', 'back\\slash', 'line\u2028para\u2029end'],
  ['del \u007f', 'non\ufdd0character', '</script>'],
  ['', 'Ночь 🎵', '\\u0000'],
];

let host: RealHost;
let folder: string;

const table = [
  ['Title', 'BPM'],
  ['Night Drive', 120],
  ['Ночь', 90.5],
];

beforeAll(async () => {
  host = await startRealHost();
  folder = mkdtempSync(join(tmpdir(), 'quillmar-open-'));
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(Array.from({ length: 1200 }, (_, i) => [`r${i}`])), 'Long');
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(table), 'Tracks');
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(awkward), 'Awkward');
  XLSX.writeFile(book, join(folder, 'Tracks.xlsx'));
  writeFileSync(join(folder, 'tracks.csv'), '\uFEFF' + XLSX.utils.sheet_to_csv(XLSX.utils.aoa_to_sheet(table), { FS: ';' }));
});

afterAll(async () => {
  await host?.stop();
});

describe('openSpreadsheet against the host', () => {
  it('lists a workbook and reads a sheet while progress arrives', async () => {
    const file = await openSpreadsheet(join(folder, 'Tracks.xlsx'));
    expect(file.fileName).toBe('Tracks.xlsx');
    expect(file.sheetNames).toEqual(['Long', 'Tracks', 'Awkward']);
    expect(file.bytes).toBeGreaterThan(0);
    expect(file.preloaded).toBeUndefined();

    const seen: ReadProgress[] = [];
    const stop = onSpreadsheetProgress((progress) => seen.push(progress));
    const sheet = await readSpreadsheetSheet(file.path, 'Long');
    // The read runs off the host's main loop, so its progress reaches the page before the answer.
    expect(seen.map((p) => p.stage)).toContain('converting');
    await expect.poll(() => seen.at(-1)?.stage, { timeout: 10000 }).toBe('done');
    stop();
    expect(sheet.rows).toHaveLength(1200);
    expect(seen.map((p) => `${p.stage} ${p.done}/${p.total}`)).toEqual([
      'opening 0/0',
      'parsing 0/0',
      'converting 0/1200',
      'converting 500/1200',
      'converting 1000/1200',
      'done 1200/1200',
    ]);
    expect(await readSpreadsheetSheet(file.path, 'Tracks')).toEqual({
      name: 'Tracks',
      rows: [['Title', 'BPM'], ['Night Drive', '120'], ['Ночь', '90.5']],
      unmerged: 0,
      links: 0,
      colored: 0,
    });
  });

  it('reads awkward texts back unchanged', async () => {
    const sheet = await readSpreadsheetSheet(join(folder, 'Tracks.xlsx'), 'Awkward');
    expect(sheet.rows).toEqual(awkward);
  });

  it('reads a csv file as one preloaded sheet', async () => {
    const file = await openSpreadsheet(join(folder, 'tracks.csv'));
    expect(file.sheetNames).toEqual(['tracks.csv']);
    expect(file.preloaded).toEqual({
      name: 'tracks.csv',
      rows: [['Title', 'BPM'], ['Night Drive', '120'], ['Ночь', '90.5']],
      unmerged: 0,
      links: 0,
      colored: 0,
    });
    expect(file.bytes).toBe('Title;BPM\nNight Drive;120\nНочь;90.5'.length);
  });

  it('fails with the host text', async () => {
    await expect(openSpreadsheet(join(folder, 'missing.ods'))).rejects.toBe(
      'Cannot open the file: No such file or directory',
    );
    await expect(readSpreadsheetSheet(join(folder, 'Tracks.xlsx'), 'Nope')).rejects.toBe(
      'There is no sheet named “Nope” in this workbook.',
    );
  });
});
