// Sheets read in the desktop shell's web view (WebKitGTK) arrive with every
// text as SheetJS wrote it, whichever separator the answer's cells travel with.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import * as XLSX from 'xlsx';
import type { SheetData } from '../../interface/exchange/openSpreadsheet';
import { startDesktopApp, until, type DesktopApp } from './support/desktop';
import { pageBundle, showBundle } from './support/pageBundle';

let app: DesktopApp;
let work = '';

const awkward = [
  ['quote " \'', 'back\\slash', 'line\u2028para\u2029end', '</script>'],
  ['', 'Ночь 🎵', '\\u0000', 'non\ufdd1character'],
];
// Many rows, one cell holding the first separator, so the next one is taken.
const many = Array.from({ length: 20_000 }, (_, row) =>
  Array.from({ length: 10 }, (_, column) => (row === 7 && column === 3 ? 'del \u007f' : `r${row} c${column} “${(row * 7919) % 1009}”`)),
);

beforeAll(async () => {
  work = mkdtempSync(join(tmpdir(), 'quillmar-sheets-desktop-'));
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(awkward), 'Awkward');
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(many), 'Many');
  for (const kind of ['xlsx', 'ods'] as const) XLSX.writeFile(book, join(work, `book.${kind}`), { bookType: kind });
  const [bundle, started] = await Promise.all([
    pageBundle(join(import.meta.dirname, 'sheetPage/sheet.ts'), join(work, 'page')),
    startDesktopApp(),
  ]);
  app = started;
  await showBundle(app.main, bundle);
  await until('the sheet page', () => app.main.execute<boolean>('return !!window.sheetPage;'), 10000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

describe('sheets in the desktop shell', () => {
  it.each([
    ['xlsx', 'Awkward', awkward],
    ['xlsx', 'Many', many],
    ['ods', 'Awkward', awkward],
    ['ods', 'Many', many],
  ] as const)('%s, %s: the rows as written', async (kind, sheet, rows) => {
    await app.main.setScriptTimeout(60_000);
    const read = await app.main.executeAsync<SheetData | { error: string }>(
      `const [path, sheet, done] = arguments;
      window.sheetPage.read(path, sheet).then(done, (error) => done({ error: String(error) }));`,
      join(work, `book.${kind}`),
      sheet,
    );
    expect(read).toEqual({ name: sheet, rows, unmerged: 0, links: 0, colored: 0 });
  }, 120_000);
});
