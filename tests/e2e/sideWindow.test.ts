// The side window as the main page opens it in the browser shell: Fill shows
// the selected track, Focus sets statuses that the main window stores, and
// both follow the main window. The host has an X server of the suite's own,
// so that Fill's pasting answers as on a desktop.
import type { ChildProcess } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startDisplay } from '../../interface/testing/xvfb';
import { select, sql } from './support/catalogSql';
import { hostSuite } from './support/hostSuite';

let xvfb: ChildProcess | undefined;
let display = '';

// Registered before the suite's host: the display is up before it starts and goes after it stops.
beforeAll(async () => {
  ({ process: xvfb, display } = await startDisplay());
});

afterAll(() => {
  xvfb?.kill();
});

const suite = hostSuite('.pq-main[aria-busy="false"]', () => ({ env: { DISPLAY: display }, usageDeclined: true }));

beforeAll(async () => {
  const page = await suite.app.page('');
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  await seed(page);
  await page.close();
});

/** Two lists with platforms, an unfiled track, and a track with an ISRC to edit. */
async function seed(page: Page): Promise<void> {
  await sql(
    page,
    'DELETE FROM tracks',
    "DELETE FROM lists WHERE id NOT IN ('stocks')",
    "INSERT INTO lists (id, name, sort_order) VALUES ('beats', 'Beats', 2)",
    'DELETE FROM platforms',
    "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p1', 'AudioJungle', 'AJ', 1, 'default-group'), ('p2', 'Pond5', NULL, 2, 'default-group'), ('p3', 'Artlist', 'AL', 3, 'default-group')",
    "INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p1', 1), ('stocks', 'p2', 2), ('beats', 'p3', 1)",
    "INSERT INTO tracks (id, title, list_id, stage, isrc) VALUES ('t1', 'Rain', 'stocks', 'catalog', 'USRC17607839'), ('t2', 'Storm', 'stocks', 'catalog', NULL), ('t3', 'Drift', 'beats', 'catalog', NULL), ('t4', 'Loose', NULL, 'catalog', NULL)",
    "INSERT INTO track_platform_status (track_id, platform_id, status) VALUES ('t1', 'p1', 'uploaded'), ('t2', 'p1', 'rejected')",
    "UPDATE tracks SET durations = '0:30, 2:49' WHERE id = 't2'",
  );
}

/** Clicks a mode button of the Library and answers the side page it opens. */
async function openSide(main: Page, mode: 'fill' | 'focus'): Promise<Page> {
  const [side] = await Promise.all([suite.app.context.waitForEvent('page'), main.getByRole('button', { name: `Open the ${mode} window` }).click()]);
  suite.closeAfterCase(side);
  await side.waitForLoadState();
  return side;
}

const WAIT = { timeout: 15000 };
const shots = join(import.meta.dirname, '../../build/screenshots');

/** Pictures of the side page at the window's own size and its narrowest, and of the main page beside it at both of its sizes. */
async function pictures(main: Page, side: Page, name: string): Promise<void> {
  mkdirSync(shots, { recursive: true });
  for (const [width, height] of [
    [360, 640],
    [280, 640],
  ]) {
    await side.setViewportSize({ width, height });
    await side.locator('.side-body').evaluate((body) => (body.scrollTop = 0));
    await side.screenshot({ path: join(shots, `side-${name}-${width}x${height}.png`) });
  }
  for (const [width, height] of [
    [1440, 900],
    [1040, 640],
  ]) {
    await main.setViewportSize({ width, height });
    await main.screenshot({ path: join(shots, `main-with-${name}-${width}x${height}.png`) });
  }
  await main.setViewportSize({ width: 1440, height: 900 });
  await side.setViewportSize({ width: 360, height: 640 });
}
const poll = <T>(read: () => Promise<T> | T) => expect.poll(read, WAIT);
const sideTitle = (side: Page) => side.locator('.side-title').textContent();
const dotOf = (page: Page, track: string, platform: string) => page.locator(`.track-row[data-track-id="${track}"] .plat-cell[data-platform="${platform}"]`);

describe('Fill', () => {
  it('shows the card of the track selected in the main window', async () => {
    const main = await suite.mainWindow();
    const side = await openSide(main, 'fill');
    await poll(() => side.locator('.side-message').textContent()).toBe('No track picked. Choose one in the catalog and it opens here, ready to paste.');
    expect(await side.locator('.side-note').textContent()).toBe('Click a field in your browser');
    await pictures(main, side, 'fill-no-track');

    await main.locator('.track-row[data-track-id="t1"]').click();
    await side.locator('.track-card[data-track="t1"]').waitFor();
    expect(await sideTitle(side)).toBe('Rain');
    // Fill comes on with the card: the values are targets, the rest dimmed.
    await side.locator('.side-card.fill-on .fill-target').first().waitFor();
    expect(await side.locator('.fill-target', { hasText: 'USRC17607839' }).count()).toBe(1);
    const lengths = side.locator('.kit-field-row', { has: side.locator('.kit-field-label', { hasText: /^Lengths$/ }) });
    expect(await lengths.locator('.kit-field-value').textContent()).toBe('No lengths yet');

    await main.locator('.track-row[data-track-id="t2"]').click();
    await side.locator('.track-card[data-track="t2"]').waitFor();
    expect(await sideTitle(side)).toBe('Storm');
    await poll(() => side.locator('.fill-target', { hasText: '0:30, 2:49' }).count()).toBe(1);
    await side.locator('[data-zone="files"]').screenshot({ path: join(shots, 'side-fill-files-zone.png') });
    await pictures(main, side, 'fill');
  });

  it('writes an edit on its own connection, which the main window reads next time; a paste with no target says so', async () => {
    const main = await suite.mainWindow();
    await main.locator('.track-row[data-track-id="t1"]').click();
    const side = await openSide(main, 'fill');
    const isrc = side.locator('.kit-field-row', { has: side.locator('.kit-field-label', { hasText: 'ISRC' }) });
    await isrc.locator('.fill-target').waitFor();

    // No other application has been in front since the host started.
    await isrc.locator('.fill-target').click();
    await poll(() => side.locator('.side-line').textContent()).toBe('Click the field you want to fill in your browser first, then click a value here.');

    // The context menu still works with fill on.
    await isrc.click({ button: 'right' });
    await side.getByRole('menuitem', { name: 'Clear field' }).click();
    await poll(() => select(side, "SELECT isrc FROM tracks WHERE id = 't1'")).toEqual([{ isrc: null }]);

    await main.locator('.track-row[data-track-id="t2"]').click();
    await main.locator('.track-card[data-track="t2"]').waitFor();
    await main.locator('.track-row[data-track-id="t1"]').click();
    await main.locator('.track-card[data-track="t1"]').waitFor();
    await poll(() => main.locator('.track-card input[aria-label="ISRC"]').inputValue()).toBe('');
    await sql(main, "UPDATE tracks SET isrc = 'USRC17607839' WHERE id = 't1'");
  });
});

describe('one side window', () => {
  it('switches Fill to Focus in the same window, and a list focused from the sidebar switches without reopening', async () => {
    const main = await suite.mainWindow();
    const side = await openSide(main, 'fill');
    await poll(() => sideTitle(side)).toBe('Fill');
    await side.evaluate(() => ((window as unknown as { stayed: boolean }).stayed = true));
    let extraPages = 0;
    const count = () => (extraPages += 1);
    suite.app.context.on('page', count);

    await main.getByRole('button', { name: 'Open the focus window' }).click();
    await poll(() => sideTitle(side)).toBe('Focus');

    await main.locator('.pq-sidebar .pq-row', { hasText: 'Beats' }).click({ button: 'right' });
    await main.getByRole('menuitem', { name: 'Open in Focus window' }).click();
    await poll(() => side.getByRole('button', { name: 'List: Beats. Change list' }).count()).toBe(1);
    expect(await side.evaluate(() => 'stayed' in window)).toBe(true);
    suite.app.context.off('page', count);
    expect(extraPages).toBe(0);
    expect(await side.evaluate(() => localStorage.getItem('pq.focusList'))).toBe('beats');
  });
});

describe('Focus', () => {
  async function focusOnStocks(main: Page): Promise<Page> {
    await main.evaluate(() => {
      localStorage.setItem('pq.focusList', 'stocks');
      localStorage.setItem('pq.focusPlatforms', JSON.stringify({ stocks: ['p2', 'p1'] }));
    });
    const side = await openSide(main, 'focus');
    await side.locator('.side-rows').waitFor();
    return side;
  }
  const sideDot = (side: Page, title: string, platform: string) => side.locator('.side-rows tr', { hasText: title }).getByRole('button', { name: new RegExp(`^${platform}:`) });

  it('lists the tracks of the list with the chosen platforms, and asks for platforms or says a list has none', async () => {
    const main = await suite.mainWindow();
    const side = await focusOnStocks(main);
    expect(await side.locator('.side-rows th.side-row-code').allTextContents()).toEqual(['AJ', 'PON']);
    expect((await side.locator('td.side-row-title').allTextContents()).sort()).toEqual(['Rain', 'Storm']);
    expect(await side.locator('.side-note').textContent()).toBe('2 tracks');
    await pictures(main, side, 'focus');

    await side.getByRole('searchbox', { name: 'Search tracks' }).fill('sto');
    await poll(() => side.locator('.side-note').textContent()).toBe('1 of 2');

    await side.getByRole('button', { name: 'Change the platforms shown' }).click();
    await side.getByRole('menuitem', { name: 'Clear' }).click();
    await poll(() => side.locator('.side-message p').first().textContent()).toBe('Which platforms are you uploading to?');
    expect(await side.getByRole('menu', { name: 'Platforms' }).count()).toBe(0);
    await pictures(main, side, 'focus-no-platforms');

    await side.getByRole('button', { name: 'List: Audio stocks. Change list' }).click();
    await side.getByRole('menuitemradio', { name: 'Unfiled' }).click();
    await poll(() => side.locator('.side-message p').first().textContent()).toBe('Unfiled has no platforms. Pick another list above, or add platforms to it in the catalog.');
  });

  it('sets a status that the main window stores and shows, and takes back one it cannot store', async () => {
    const main = await suite.mainWindow();
    const side = await focusOnStocks(main);

    await sideDot(side, 'Storm', 'Pond5').click();
    await poll(() => select(main, "SELECT status FROM track_platform_status WHERE track_id = 't2' AND platform_id = 'p2'")).toEqual([{ status: 'uploaded' }]);
    await poll(() => dotOf(main, 't2', 'p2').getAttribute('data-status')).toBe('uploaded');

    await sql(
      main,
      "CREATE TRIGGER refuse_rain BEFORE UPDATE ON track_platform_status WHEN NEW.track_id = 't1' BEGIN SELECT RAISE(ABORT, 'refused'); END",
      "CREATE TRIGGER refuse_rain_insert BEFORE INSERT ON track_platform_status WHEN NEW.track_id = 't1' BEGIN SELECT RAISE(ABORT, 'refused'); END",
    );
    try {
      await sideDot(side, 'Rain', 'AudioJungle').click();
      await poll(() => main.locator('.pq-flash').textContent()).toBe('Couldn’t set that status. Nothing was changed.');
      await poll(() => sideDot(side, 'Rain', 'AudioJungle').getAttribute('data-status')).toBe('uploaded');
      expect(await dotOf(main, 't1', 'p1').getAttribute('data-status')).toBe('uploaded');
    } finally {
      await sql(main, 'DROP TRIGGER refuse_rain', 'DROP TRIGGER refuse_rain_insert');
    }
  });
});
