// What the import suites share: the catalogue through the page, the sheet
// the open dialog answers, and the window opened from the add menu.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import * as XLSX from 'xlsx';
import { sql } from './catalogSql';
import { hostSuite, type HostSuite } from './hostSuite';

/** Where the import suites leave their screenshots for a person to look at. */
export const SHOTS = join(process.cwd(), 'build', 'e2e-screens');

export interface ImportSuite extends HostSuite {
  /** The file the open dialog answers. */
  readonly picked: string;
}

/**
 * One host for the suite (or the describe it is called in) whose open dialog
 * answers a file in a folder of the suite's own, its main window waited for
 * its catalogue; the folder is removed at the end.
 */
export function importSuite(folderPrefix: string, fileName = 'tracks.csv'): ImportSuite {
  const folder = mkdtempSync(join(tmpdir(), folderPrefix));
  const picked = join(folder, fileName);
  const suite = hostSuite('.pq-main[aria-busy="false"]', { env: { QUILLMAR_TEST_DIALOG_PATH: picked }, usageDeclined: true });
  beforeAll(() => {
    mkdirSync(SHOTS, { recursive: true });
  });
  afterAll(() => {
    rmSync(folder, { recursive: true, force: true });
  });
  return Object.assign(suite, { picked });
}

export type SheetKind = 'xlsx' | 'xls' | 'ods' | 'csv';

/** The catalogue of the import cases: the list Audio stocks, the platform Pond5 and the track Rain; the introduction seen unless told. */
export async function seedForImport(page: Page, { introSeen = true } = {}): Promise<void> {
  await sql(
    page,
    'DELETE FROM tracks',
    'DELETE FROM releases',
    "DELETE FROM lists WHERE id <> 'stocks'",
    'DELETE FROM platforms',
    "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p5', 'Pond5', 'P5', 1, 'default-group')",
    "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stocks', 'catalog')",
  );
  await page.evaluate((seen) => (seen ? localStorage.setItem('pq.importIntro', 'seen') : localStorage.removeItem('pq.importIntro')), introSeen);
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
}

/** Writes the sheet at the path: a workbook of its extension by SheetJS (with the merged ranges given), a csv by hand. */
export function writeSheet(path: string, rows: readonly (readonly string[])[], merges: XLSX.Range[] = []): void {
  const kind = path.slice(path.lastIndexOf('.') + 1) as SheetKind;
  if (kind === 'csv') {
    writeFileSync(path, rows.map((row) => row.join(',')).join('\n'));
    return;
  }
  const book = XLSX.utils.book_new();
  const sheet = XLSX.utils.aoa_to_sheet(rows.map((row) => [...row]));
  if (merges.length > 0) sheet['!merges'] = merges;
  XLSX.utils.book_append_sheet(book, sheet, 'Tracks');
  writeFileSync(path, XLSX.write(book, { type: 'buffer', bookType: kind === 'xls' ? 'biff8' : kind }));
}

/** Opens the import window from the add menu and waits for the read sheet. */
export async function openImport(page: Page): Promise<void> {
  await page.locator('.pq-add').click();
  await page.locator('.kit-menu [role="menuitem"]', { hasText: 'Import a table…' }).click();
  await page.locator('.ic-window').waitFor();
  await page.locator('.ic-import').waitFor();
  await page.locator('.ic-table').waitFor();
}

/** The number of rows the footer says are imported so far, or -1 when it does not say. */
export async function rowsImported(page: Page): Promise<number> {
  const text = (await page.locator('.ic-foot-progress span').first().textContent().catch(() => null)) ?? '';
  // Counts of a thousand and more come with their group separators.
  const found = /Importing… ([\d,]+) of/.exec(text);
  return found ? Number(found[1].replaceAll(',', '')) : -1;
}
