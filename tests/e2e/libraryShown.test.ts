// What the Library shows, as the main window takes it: the export's "On screen"
// and "Selected" scopes and the player's queue follow the searched and sorted
// rows, not the catalogue's order.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { parseCsv } from '../../interface/exchange/csv';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { hostSuite } from './support/hostSuite';

// Load order is newest date first: Night Drive, Morning Sun, Night Rain.
const TRACKS = [
  ['t1', 'Night Drive', '2024-03-01'],
  ['t2', 'Morning Sun', '2024-02-01'],
  ['t3', 'Night Rain', '2024-01-01'],
];

const work = mkdtempSync(join(tmpdir(), 'quillmar-shown-'));
const csvPath = () => join(work, 'shown export.csv');
const suite = hostSuite('.pq-main[aria-busy="false"]', { env: { QUILLMAR_TEST_DIALOG_PATH: csvPath() }, usageDeclined: true });
let page: Page;

beforeAll(async () => {
  // Media is served only from the user's own folders: the music sits in the host's home.
  const music = mkdtempSync(join(suite.app.home, 'music-'));
  const queries = TRACKS.flatMap(([id, title, date]) => {
    const path = join(music, `${title}.wav`);
    writeTone(path, sineSource(330, 3));
    return [
      `INSERT INTO tracks (id, title, list_id, stage, catalog_date, catalog_date_precision, durations) VALUES ('${id}', '${title}', 'stocks', 'catalog', '${date}', 'day', '0:03')`,
      `INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path) VALUES ('v${id}', '${id}', 'Main', '0:03', 0, '${title}.wav', 'version', '${path.replaceAll("'", "''")}')`,
    ];
  });
  page = await suite.seededWindow(queries);
  await page.locator('.track-row[data-track-id="t3"]').waitFor();
}, 120_000);

afterAll(() => {
  rmSync(work, { recursive: true, force: true });
});

const rowIds = () => page.locator('.track-row').evaluateAll((rows) => rows.map((row) => row.getAttribute('data-track-id')));

describe('what the Library shows', () => {
  it('a catalogue that is still loading never shows the empty-catalogue start screen', async () => {
    const context = suite.closeAfterCase(await suite.app.newContext());
    // Watches every change of the page from its very start: whatever paints before the rows is seen.
    await context.addInitScript(() => {
      const marks = window as unknown as { startScreenSeen: boolean };
      marks.startScreenSeen = false;
      const observer = new MutationObserver(() => {
        if (document.querySelector('.onb-start')) marks.startScreenSeen = true;
        if (document.querySelector('.track-row')) observer.disconnect();
      });
      observer.observe(document, { childList: true, subtree: true });
    });
    const opened = await suite.app.page('', context);
    await opened.locator('.track-row[data-track-id="t3"]').waitFor();
    expect(await opened.evaluate(() => (window as unknown as { startScreenSeen: boolean }).startScreenSeen)).toBe(false);
  });

  it('a search typed as soon as the rows show finds what it would after the load', async () => {
    const opened = suite.closeAfterCase(await suite.app.page(''));
    await opened.locator('.track-row').first().waitFor();
    await opened.getByLabel('Search tracks', { exact: true }).fill('night');
    const shownIds = () => opened.locator('.track-row').evaluateAll((rows) => rows.map((row) => row.getAttribute('data-track-id')));
    await expect.poll(shownIds).toEqual(['t1', 't3']);
  });

  it('searched and sorted rows are what the player walks', async () => {
    await page.getByLabel('Search tracks', { exact: true }).fill('night');
    await expect.poll(rowIds).toEqual(['t1', 't3']);
    await page.getByRole('button', { name: 'Sort by title' }).click();
    await page.getByRole('button', { name: /^Sort by title, ascending/ }).click();
    await expect.poll(rowIds).toEqual(['t3', 't1']);

    await page.locator('.track-row[data-track-id="t3"]').focus();
    await page.keyboard.press('Space');
    await page.getByRole('region', { name: 'Player' }).waitFor();
    await expect.poll(() => page.locator('.ply-title').textContent()).toBe('Night Rain');
    // Morning Sun stands between them in the catalogue, but the search took it out.
    const next = page.getByRole('button', { name: /^Next track/ });
    await expect.poll(() => next.getAttribute('data-tip')).toBe('Next track: Night Drive');
    await page.getByRole('button', { name: /^Previous track/ }).waitFor();
    expect(await page.getByRole('button', { name: /^Previous track/ }).getAttribute('data-tip')).toBe('No track above');
    // The bar's pause: the row's own button reads the same.
    await page.getByRole('region', { name: 'Player' }).getByRole('button', { name: /^Pause Night Rain/ }).click();
  });

  it('the export takes the shown rows and the ticked ones', async () => {
    await page.getByRole('checkbox', { name: 'Select “Night Drive”' }).click();
    await page.getByRole('checkbox', { name: 'Select “Night Rain”' }).click();
    await page.locator('.track-row[data-track-id="t1"]').click({ button: 'right' });
    await page.getByRole('menuitem', { name: /Export 2 tracks…/ }).click();
    const dialog = page.getByRole('dialog', { name: 'Export to a spreadsheet' });
    const selected = dialog.getByRole('button', { name: 'Selected (2)' });
    await selected.waitFor();
    expect(await selected.getAttribute('aria-pressed')).toBe('true');

    const onScreen = dialog.getByRole('button', { name: 'On screen (2)' });
    expect(await onScreen.isDisabled()).toBe(false);
    await onScreen.click();
    expect(await onScreen.getAttribute('aria-pressed')).toBe('true');
    await dialog.getByText('with its search and filters as they are now', { exact: false }).waitFor();
    await dialog.getByRole('button', { name: 'Export 2 tracks' }).click();
    await dialog.waitFor({ state: 'detached' });
    const [header, ...rows] = parseCsv(readFileSync(csvPath(), 'utf8').replace(/^\uFEFF/, ''));
    const title = header.indexOf('Title');
    expect(title).toBeGreaterThanOrEqual(0);
    // The shown tracks, written in the export's own order.
    expect(rows.map((row) => row[title])).toEqual(['Night Drive', 'Night Rain']);
  });

  it('the exported file, imported again, maps its columns back and skips the list', async () => {
    // The import's introduction has its own suite; here the picker opens at once.
    await page.evaluate(() => localStorage.setItem('pq.importIntro', 'seen'));
    await page.locator('.pq-add').click();
    await page.locator('.kit-menu [role="menuitem"]', { hasText: 'Import a table…' }).click();
    await page.locator('.ic-table').waitFor();
    const heads = await page.locator('.ic-head-name').allTextContents();
    const phrases = (await page.locator('.ic-phrase').allTextContents()).map((text) => text.trim());
    expect(heads.length).toBeGreaterThan(10);
    // Each column goes back to the field it came from; the list is the import's own choice.
    heads.forEach((head, index) => {
      const name = head.replace(/^⊘/, '');
      expect(phrases[index], name).toEqual(name === 'List' ? 'Skipped' : expect.stringMatching(new RegExp(`^becomes (${name}|the ${name} list)$`)));
    });
    await page.locator('.ic-window').press('Escape');
    await page.locator('.ic-window').waitFor({ state: 'detached' });
  });
});
