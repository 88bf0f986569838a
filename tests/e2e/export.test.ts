// The export in Chromium against the real host: a real catalogue with hostile
// names exported through the dialog to a real file, read back by SheetJS and
// by our own CSV reader.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import * as XLSX from 'xlsx';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { parseCsv } from '../../interface/exchange/csv';
import { hostSuite } from './support/hostSuite';
import { askInPage } from './support/pageSocket';
import { openViewsPage, screenshotsAtBothSizes, viewsBundle, type ViewsBundle } from './support/viewsPage';
import type { ExportOpening } from './viewsPage/views';

const DB = 'sqlite:pemdro-tracks.db';
const work = mkdtempSync(join(tmpdir(), 'quillmar-export-'));
const csvPath = () => join(work, 'catalog export.csv');
const suite = hostSuite('.pq-sidebar', { env: { QUILLMAR_TEST_DIALOG_PATH: csvPath() }, usageDeclined: true });
let bundle: ViewsBundle;

const CATALOGUE = [
  "INSERT INTO platforms (id, name, code, sort_order, group_id, hidden) VALUES ('p5', 'Pond5', 'P5', 0, 'default-group', 0)",
  "INSERT INTO platforms (id, name, code, sort_order, group_id, hidden) VALUES ('evil', '=cmd', 'EV', 1, 'default-group', 0)",
  "INSERT INTO platforms (id, name, code, sort_order, group_id, hidden) VALUES ('gone', 'Old library', 'OL', 2, 'default-group', 1)",
  "INSERT INTO tracks (id, title, stage, list_id, catalog_date, catalog_date_precision, bpm, notes, catalog_no) VALUES ('t1', '=cmd', 'catalog', 'stocks', '2024-02-01', 'day', '-5', '+1 louder', 'QM-1')",
  "INSERT INTO tracks (id, title, stage, list_id, catalog_date, catalog_date_precision, bpm, notes) VALUES ('t2', '@x', 'catalog', 'stocks', '2023-05-01', 'month', '120', '-x')",
  "INSERT INTO tracks (id, title, stage, list_id, description) VALUES ('t3', 'Ночной город, \"live\"', 'catalog', NULL, 'line one\nline two')",
  "INSERT INTO track_platform_status (id, track_id, platform_id, status, name_on_platform) VALUES ('s1', 't1', 'p5', 'uploaded', '=HYPERLINK(\"x\")'), ('s2', 't2', 'evil', 'rejected', NULL)",
  "INSERT INTO tags (id, name) VALUES ('g1', 'dark;moody'), ('g2', 'piano')",
  "INSERT INTO track_tags (track_id, tag_id) VALUES ('t1', 'g1'), ('t1', 'g2')",
];

async function exportDialog(page: Page, opening: Partial<ExportOpening> = {}) {
  await page.evaluate(
    (value) => window.openExport(value),
    { scope: 'all', listIds: [], viewIds: null, selectionIds: [], viewLabel: null, viewFiltered: false, ...opening } as ExportOpening,
  );
  const dialog = page.getByRole('dialog', { name: 'Export to a spreadsheet' });
  await dialog.getByRole('button', { name: /^Export \d+ tracks?$/ }).waitFor();
  return dialog;
}

beforeAll(async () => {
  bundle = await viewsBundle();
}, 120_000);

afterAll(() => {
  rmSync(work, { recursive: true, force: true });
});

describe('the export', () => {
  let page: Page;

  beforeAll(async () => {
    page = await openViewsPage(suite.app.browser, suite.app.origin, suite.app.token, bundle);
    await page.locator('[data-views-ready]').waitFor();
    const answers = await askInPage(page, [['plugin:sql|load', { db: DB }], ...CATALOGUE.map((query): [string, Record<string, unknown>] => ['plugin:sql|execute', { db: DB, query, values: [] }])]);
    expect(answers.filter((answer) => answer.err)).toEqual([]);
  });

  it('writes the whole catalogue, hostile cells guarded, and SheetJS reads the same rows', async () => {
    const dialog = await exportDialog(page);
    await dialog.getByRole('button', { name: 'Everything' }).click();
    await expect.poll(() => dialog.getByRole('button', { name: 'Everything' }).getAttribute('aria-pressed')).toBe('true');
    await expect.poll(() => dialog.getByRole('alert').count()).toBe(0);
    await dialog.getByText('1 value contains a semicolon and will read as two on the way back in.').waitFor();
    await dialog.getByRole('button', { name: 'Export 3 tracks' }).click();
    await expect.poll(() => page.evaluate(() => window.viewsLog.at(-1))).toBe('Exported 3 tracks to a spreadsheet.');
    await dialog.waitFor({ state: 'detached' });

    const bytes = readFileSync(csvPath());
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const ours = parseCsv(bytes.toString('utf8').slice(1), ',');
    const workbook = XLSX.read(bytes, { type: 'buffer', raw: true });
    const theirs = XLSX.utils.sheet_to_json<string[]>(workbook.Sheets[workbook.SheetNames[0]], { header: 1, raw: false, defval: '' });
    expect(theirs).toEqual(ours);

    const header = ours[0];
    const column = (name: string) => ours.slice(1).map((row) => row[header.indexOf(name)]);
    expect(header).toEqual(expect.arrayContaining(['#', 'Title', 'Pond5', "'=cmd", 'Old library', 'Name on Pond5', 'Name on =cmd', 'Tags', 'Notes']));
    expect(column('Title')).toEqual(["'=cmd", "'@x", 'Ночной город, "live"']);
    expect(column('BPM')).toEqual(['-5', '120', '']);
    expect(column('Notes')).toEqual(["'+1 louder", "'-x", '']);
    expect(column('Date')).toEqual(['2024-02-01', '2023-05', '']);
    expect(column('Pond5')).toEqual(['Live', '', '']);
    expect(column("'=cmd")).toEqual(['', 'Reject', '']);
    expect(column('Name on Pond5')).toEqual(["'=HYPERLINK(\"x\")", '', '']);
    expect(column('Description')).toEqual(['', '', 'line one\nline two']);
    expect(column('Tags')).toEqual(['dark;moody; piano', '', '']);
  });

  it('exports one list with the separator chosen, and remembers the options for the next opening', async () => {
    let dialog = await exportDialog(page, { scope: 'lists', listIds: ['stocks'] });
    await dialog.getByRole('button', { name: 'File settings' }).click();
    await dialog.getByRole('radio', { name: /^Semicolon/ }).click();
    await dialog.getByRole('button', { name: 'Export 2 tracks' }).click();
    await dialog.waitFor({ state: 'detached' });
    const text = readFileSync(csvPath(), 'utf8');
    expect(text.split('\r\n')).toHaveLength(3);
    expect(parseCsv(text.slice(1), ';').slice(1).map((row) => row[1])).toEqual(["'=cmd", "'@x"]);

    dialog = await exportDialog(page);
    await dialog.getByRole('button', { name: 'File settings' }).click();
    expect(await dialog.getByRole('radio', { name: /^Semicolon/ }).getAttribute('aria-checked')).toBe('true');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await dialog.waitFor({ state: 'detached' });
  });

  it('asks before leaving after a change, and Keep choosing keeps the dialog', async () => {
    const dialog = await exportDialog(page);
    await dialog.getByRole('switch', { name: 'Include Stage in the file' }).click();
    await page.keyboard.press('Escape');
    const ask = page.getByRole('alertdialog', { name: 'Leave the export?' });
    await ask.getByRole('button', { name: 'Keep choosing' }).click();
    await ask.waitFor({ state: 'detached' });
    expect(await dialog.isVisible()).toBe(true);
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await page.getByRole('alertdialog', { name: 'Leave the export?' }).getByRole('button', { name: 'Discard' }).click();
    await dialog.waitFor({ state: 'detached' });
  });

  it('opens in the main window from a list’s menu, with that list chosen', async () => {
    const main = await suite.mainWindow();
    await main.locator('.pq-sidebar').getByRole('button', { name: /Audio stocks/ }).click({ button: 'right' });
    await main.getByRole('menuitem', { name: /Export list…/ }).click();
    const dialog = main.getByRole('dialog', { name: 'Export to a spreadsheet' });
    await dialog.getByRole('button', { name: 'Export 2 tracks' }).waitFor();
    expect(await dialog.getByRole('button', { name: 'Lists', exact: true }).getAttribute('aria-pressed')).toBe('true');
    expect(await dialog.getByRole('button', { name: 'Audio stocks' }).getAttribute('aria-pressed')).toBe('true');
    await main.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
  });

  it('looks right at the window’s two sizes', async () => {
    for (const withFileSettings of [false, true]) {
      await screenshotsAtBothSizes(page, withFileSettings ? 'export-file-settings' : 'export', async () => {
        await page.keyboard.press('Escape');
        await page.locator('[data-export-dialog]').waitFor({ state: 'detached' });
        const dialog = await exportDialog(page, { scope: 'selection', selectionIds: ['t1', 't2'], viewIds: ['t1', 't2', 't3'], viewLabel: 'All tracks' });
        if (!withFileSettings) return;
        await dialog.getByRole('button', { name: 'File settings' }).click();
        await dialog.locator('.export-scroll').evaluate((element) => element.scrollTo(0, element.scrollHeight));
      });
    }
    await page.keyboard.press('Escape');
  });

});
