// Releases and duplicate names in Chromium against the real host: a release
// of three reordered by the keys, its second track removed and put back by
// undo; the duplicates flag, panel and a kept group.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { hostSuite } from './support/hostSuite';
import { askInPage } from './support/pageSocket';

const DB = 'sqlite:pemdro-tracks.db';
const screens = join(import.meta.dirname, '../../build/e2e-screens');
const suite = hostSuite('.pq-main[aria-busy="false"]');
const { mainWindow } = suite;

async function sql(page: Page, query: string): Promise<unknown[]> {
  const [answer] = await askInPage(page, [[query.startsWith('SELECT') ? 'plugin:sql|select' : 'plugin:sql|execute', { db: DB, query, values: [] }]]);
  expect(answer.err).toBeUndefined();
  return answer.ok as unknown[];
}

const order = async (page: Page) =>
  ((await sql(page, "SELECT track_id, position FROM release_tracks WHERE release_id = 'night' ORDER BY position")) as Array<{ track_id: string; position: number }>).map(
    (row) => `${row.track_id}:${row.position}`,
  );

beforeAll(async () => {
  const page = await suite.app.page('');
  const [answer] = await askInPage(page, [['usage_set_consent', { on: false, installId: null }]]);
  expect(answer.err).toBeUndefined();
  await page.locator('.pq-sidebar').waitFor();
  await sql(
    page,
    `INSERT INTO tracks (id, title, list_id, stage, catalog_no) VALUES
      ('a', 'Dawn', 'stocks', 'catalog', '1'), ('b', 'Noon', 'stocks', 'catalog', '2'), ('c', 'Dusk', 'stocks', 'catalog', '3'),
      ('r1', 'Rain', 'stocks', 'catalog', '4'), ('r2', 'rain ', 'stocks', 'catalog', '5'), ('w', 'Rain', NULL, 'in_progress', NULL)`,
  );
  await sql(page, "INSERT INTO releases (id, title, kind) VALUES ('night', 'Night Drive', 'album')");
  await sql(page, "INSERT INTO release_tracks (release_id, track_id, position) VALUES ('night', 'a', 1), ('night', 'b', 2), ('night', 'c', 3)");
  await page.close();
  mkdirSync(screens, { recursive: true });
}, 120_000);

describe('a release of three', () => {
  it('reorders by Space and arrows, removes the second, and undo puts it back at 2', async () => {
    const page = await mainWindow();
    await page.locator('.pq-releases').click();
    const line = page.locator('.rel-row[data-release-id="night"] .rel-line');
    await line.click();
    await expect.poll(() => line.getAttribute('aria-expanded')).toBe('true');
    await page.screenshot({ path: join(screens, 'releases-1440.png') });
    // The facts' values start on one line: the date's button keeps its inset out of the column.
    const starts = await page.locator('.rel-row[data-release-id="night"] .rel-facts dd').evaluateAll((values) =>
      values.map((value) => {
        const shown = value.querySelector<HTMLElement>('button, a, span')!;
        const style = getComputedStyle(shown);
        return Math.round(shown.getBoundingClientRect().left + parseFloat(style.paddingLeft) + parseFloat(style.borderLeftWidth));
      }),
    );
    expect(new Set(starts).size, starts.join(', ')).toBe(1);

    const dawn = page.locator('.rel-track[data-track-id="a"]');
    await dawn.focus();
    await page.keyboard.press('Space');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Space');
    await expect.poll(() => order(page)).toEqual(['b:1', 'c:2', 'a:3']);
    await expect.poll(() => page.locator('.rel-track').evaluateAll((items) => items.map((item) => item.getAttribute('data-track-id')))).toEqual(['b', 'c', 'a']);

    // Escape puts a picked-up track back where it was.
    await page.locator('.rel-track[data-track-id="b"]').focus();
    await page.keyboard.press('Space');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Escape');
    await expect.poll(() => order(page)).toEqual(['b:1', 'c:2', 'a:3']);

    await page.locator('.rel-track[data-track-id="c"]').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Remove from release' }).click();
    await expect.poll(() => order(page)).toEqual(['b:1', 'a:2']);
    await expect(page.locator('.undo-card-message').textContent()).resolves.toContain('“Dusk” removed from “Night Drive”');

    await page.locator('body').click({ position: { x: 5, y: 5 } });
    await page.keyboard.press('Control+Z');
    await expect.poll(() => order(page)).toEqual(['b:1', 'c:2', 'a:3']);
    await page.setViewportSize({ width: 1040, height: 640 });
    await page.screenshot({ path: join(screens, 'releases-1040.png') });
  });
});

describe('the Releases view', () => {
  it('marks its search in the titles, and takes a release date from the date picker', async () => {
    const page = await mainWindow();
    await page.locator('.pq-releases').click();
    await page.locator('.rel-search').fill('driv');
    await expect.poll(() => page.locator('.rel-row[data-release-id="night"] .rel-title mark.search-match').allTextContents()).toEqual(['Driv']);
    await page.locator('.rel-search').fill('');
    expect(await page.locator('.rel-title mark').count()).toBe(0);

    const line = page.locator('.rel-row[data-release-id="night"] .rel-line');
    if ((await line.getAttribute('aria-expanded')) !== 'true') await line.click();
    await page.locator('.rel-row[data-release-id="night"] .rel-facts .kit-date').click();
    await page.locator('.kit-date-typed').fill('March 2024');
    await page.keyboard.press('Enter');
    await expect
      .poll(() => sql(page, "SELECT release_date, release_date_precision FROM releases WHERE id = 'night'"))
      .toEqual([{ release_date: '2024-03-01', release_date_precision: 'month' }]);
    await page.locator('.rel-row[data-release-id="night"] .rel-facts .kit-date').click();
    await page.getByRole('dialog', { name: 'Pick a date' }).getByRole('button', { name: 'Clear' }).click();
    await expect.poll(() => sql(page, "SELECT release_date FROM releases WHERE id = 'night'")).toEqual([{ release_date: null }]);
  });
});

describe('duplicate names', () => {
  it('flags the new group, keeps it from the panel, and the badge turns kept', async () => {
    const page = await mainWindow();
    const flag = page.locator('.dupe-flag');
    await expect.poll(() => flag.textContent()).toBe('1 new duplicate');
    await expect.poll(() => page.locator('.track-row[data-track-id="r1"] .badge-dup').getAttribute('title')).toBe('Same name as Audio stocks · #5');
    await flag.click();
    const panel = page.getByRole('dialog', { name: 'Duplicate names' });
    await panel.waitFor();
    // The in-progress namesake forms no group.
    await expect.poll(() => panel.locator('.dupes-group').count()).toBe(1);
    await page.screenshot({ path: join(screens, 'duplicates-1440.png') });
    await panel.getByRole('button', { name: 'Keep both' }).click();
    await expect.poll(() => page.locator('.pq-flash').textContent()).toBe('Kept. You won’t be told about this name again.');
    await expect.poll(() => flag.count()).toBe(0);
    await expect.poll(() => page.locator('.track-row[data-track-id="r1"] .badge-dup').getAttribute('class')).toContain('kept');
    const stored = (await sql(page, "SELECT value FROM app_state WHERE key = 'pq.keptDuplicates'")) as Array<{ value: string }>;
    expect(JSON.parse(stored[0].value)).toEqual({ rain: ['r1', 'r2'] });
    // The pressed button went with its group; the panel keeps the focus, so Escape reaches it.
    expect(await page.evaluate(() => document.activeElement?.classList.contains('dupes-panel'))).toBe(true);
    await page.keyboard.press('Escape');
    await expect.poll(() => panel.count()).toBe(0);

    // The badge opens the panel on its group, kept and unfolded; "Show again" makes it new.
    await page.locator('.track-row[data-track-id="r2"] .badge-dup').click();
    await expect.poll(() => panel.locator('.dupes-group.kept.focused').count()).toBe(1);
    await panel.getByRole('button', { name: 'Show again' }).click();
    await expect.poll(() => page.locator('.pq-flash').textContent()).toBe('Back among the new duplicates.');
    await expect.poll(() => flag.textContent()).toBe('1 new duplicate');

    // "Show all in the catalog" closes the panel and filters by the facet, whose own panel has no way back.
    await panel.getByRole('button', { name: 'Show all in the catalog' }).click();
    await expect.poll(() => panel.count()).toBe(0);
    await expect.poll(() => page.locator('.track-row').evaluateAll((rows) => rows.map((row) => row.getAttribute('data-track-id')).sort())).toEqual(['r1', 'r2']);
    await page.locator('.facet.is-active .facet-trigger', { hasText: 'Duplicate names' }).click();
    await expect.poll(() => page.locator('.facet-popover .dupes-panel').count()).toBe(1);
    await expect.poll(() => page.locator('.facet-popover').getByRole('button', { name: 'Show all in the catalog' }).count()).toBe(0);
    await page.setViewportSize({ width: 1040, height: 640 });
    await page.screenshot({ path: join(screens, 'duplicates-facet-1040.png') });
    await page.getByRole('button', { name: 'Clear Duplicate names filter' }).click();
    await expect.poll(() => page.locator('.track-row').count()).toBe(5);
    // The cleared filter is stored before the page goes, so the next page opens unfiltered.
    await expect.poll(() => page.evaluate(() => localStorage.getItem('pq.libFilter')?.includes('dup') ?? false)).toBe(false);
  });
});

describe('Add to release…', () => {
  it('makes a new album of a typed title from a row, and undo deletes it', async () => {
    const page = await mainWindow();
    await page.locator('.track-row[data-track-id="c"]').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Add to release…' }).click();
    await page.getByPlaceholder('Find or name a release…').fill('Morning');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.undo-card-message').textContent()).toBe('Added 1 track to “Morning”');
    const morning = () => sql(page, "SELECT r.kind, t.track_id FROM releases r JOIN release_tracks t ON t.release_id = r.id WHERE r.title = 'Morning'");
    await expect.poll(morning).toEqual([{ kind: 'album', track_id: 'c' }]);
    await expect.poll(() => page.locator('.pq-releases').textContent()).toContain('2');
    await page.locator('body').click({ position: { x: 5, y: 5 } });
    await page.keyboard.press('Control+Z');
    await expect.poll(morning).toEqual([]);
    await expect.poll(() => sql(page, "SELECT id FROM releases WHERE title = 'Morning'")).toEqual([]);
  });
});
