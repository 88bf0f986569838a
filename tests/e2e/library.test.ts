// The Library in Chromium over a real catalogue of 5,000 tracks made here:
// the windowed rows, search and scope chips, the filter bar's popovers,
// search and facets remembered per list, and a bulk check whose second
// chunk fails.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import type WebSocket from 'ws';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openSocketCaller, type SocketCall } from '../../interface/testing/socketCaller';
import { hostSuite } from './support/hostSuite';

const DB = 'sqlite:pemdro-tracks.db';
const TRACKS = 5000;
const PLATFORMS = 8;
const BLUES = 700;
const screens = join(import.meta.dirname, '../../build/e2e-screens');

const suite = hostSuite('.track-row >> nth=0');
let socket: WebSocket;
let call: SocketCall;

async function sql(query: string, values: unknown[] = []): Promise<unknown[]> {
  const answer = await call(query.trimStart().startsWith('SELECT') ? 'plugin:sql|select' : 'plugin:sql|execute', { db: DB, query, values });
  if ('err' in answer) throw new Error(`${query}: ${String(answer.err)}`);
  return answer.ok as unknown[];
}

async function insertRows(head: string, width: number, rows: unknown[][]): Promise<void> {
  const perStatement = Math.floor(30000 / width);
  for (let at = 0; at < rows.length; at += perStatement) {
    const part = rows.slice(at, at + perStatement);
    await sql(`${head} ${part.map(() => `(${Array(width).fill('?').join(', ')})`).join(', ')}`, part.flat());
  }
}

const trackId = (n: number) => `track-${String(n).padStart(5, '0')}`;
const addedAt = (n: number) => new Date(Date.UTC(2024, 0, 1) - n * 60_000).toISOString().slice(0, 19).replace('T', ' ');

/** Tracks 0 to 4999 in load order; the first 700 are Blues; every 250th has "ocean" in its title, every 100th in its description. */
async function makeCatalogue(): Promise<void> {
  await sql('INSERT INTO lists (id, name, sort_order) VALUES (?, ?, ?)', ['sync', 'Sync library', 2]);
  const platformIds = Array.from({ length: PLATFORMS }, (_, n) => `platform-${n}`);
  await insertRows('INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES', 5, platformIds.map((id, n) => [id, `Platform ${n + 1}`, `P${n + 1}`, n, 'default-group']));
  await insertRows('INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES', 3, platformIds.map((id, n) => ['stocks', id, n]));
  await insertRows(
    'INSERT INTO tracks (id, title, list_id, stage, catalog_no, catalog_date, year, genre, description, added_at, touched_at) VALUES',
    11,
    Array.from({ length: TRACKS }, (_, n) => [
      trackId(n),
      n % 250 === 7 ? `Ocean Drive ${n}` : `Track ${n}`,
      'stocks',
      'catalog',
      String(n + 1),
      '2023-05-01',
      2023,
      n < BLUES ? 'Blues' : 'Ambient',
      n % 100 === 3 ? `Waves of the ocean at night, number ${n}` : null,
      addedAt(n),
      '2000-01-01 00:00:00',
    ]),
  );
  await insertRows(
    'INSERT INTO track_platform_status (id, track_id, platform_id, status) VALUES',
    4,
    Array.from({ length: TRACKS }, (_, n) => [`status-${n}`, trackId(n), platformIds[n % PLATFORMS], n % 2 === 0 ? 'uploaded' : 'pending']),
  );
  await sql("INSERT INTO app_state (key, value) VALUES ('pq.trackChecks', ?)", [JSON.stringify([{ id: 'mastered', name: 'Mastered', enabled: true, order: 0 }])]);
  // Every seventh Blues track is mastered already.
  await insertRows("INSERT INTO track_attributes (track_id, list_id, value) VALUES", 3, Array.from({ length: BLUES / 7 }, (_, n) => [trackId(n * 7), 'mastered', '1']));
}

beforeAll(async () => {
  ({ socket, call } = await openSocketCaller(suite.app.origin, suite.app.token, { bulk: false }));
  // Answered once, the usage question stays away from these cases.
  await call('usage_set_consent', { on: false, installId: null });
  await call('plugin:sql|load', { db: DB });
  await makeCatalogue();
  mkdirSync(screens, { recursive: true });
}, 120_000);

afterAll(async () => {
  socket?.close();
});

const openLibrary = (size = { width: 1440, height: 900 }, deviceScaleFactor = 1) => suite.ownWindow({ viewport: size, deviceScaleFactor });

const rowIds = (page: Page) => page.$$eval('.track-row', (rows) => rows.map((row) => row.getAttribute('data-track-id')));
const search = async (page: Page, text: string) => {
  await page.getByLabel('Search tracks').fill(text);
  await page.waitForTimeout(50);
};

/** The rendered rows, the list's height, the drawn pitch and the scroll length. */
const listShape = (page: Page) =>
  page.evaluate(() => {
    const list = document.querySelector<HTMLElement>('.track-list')!;
    const [first, second] = [...list.querySelectorAll<HTMLElement>('.track-row')];
    return {
      rows: list.querySelectorAll('.track-row').length,
      viewport: list.clientHeight,
      pitch: second.getBoundingClientRect().top - first.getBoundingClientRect().top,
      scrollHeight: list.scrollHeight,
    };
  });
const nextFrames = (page: Page) => page.evaluate(() => new Promise<void>((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve()))));

describe('the windowed list', () => {
  it('renders the viewport and the overscan, reaches the last track, and keeps the scroll length of every row', async () => {
    const page = await openLibrary();
    const { rows, viewport, pitch, scrollHeight } = await listShape(page);
    expect(rows).toBeLessThanOrEqual(Math.ceil(viewport / pitch) + 16);
    expect(rows).toBeGreaterThanOrEqual(Math.ceil(viewport / pitch));
    expect(Math.abs(scrollHeight - TRACKS * pitch)).toBeLessThan(pitch * 2);

    await page.evaluate(() => {
      const list = document.querySelector<HTMLElement>('.track-list')!;
      list.scrollTop = list.scrollHeight;
    });
    await page.waitForFunction((last) => document.querySelector('.track-row:last-of-type')?.getAttribute('data-track-id') === last, trackId(TRACKS - 1));
    expect((await rowIds(page)).length).toBeLessThanOrEqual(Math.ceil(viewport / pitch) + 16);
  });

  // The window drawn before the rows are measured assumes the default rows: compact ones, at the start and after a switch, are measured where they are laid out.
  it('fills the view and keeps the scroll length with compact rows from the start and after switching back', async () => {
    const page = await openLibrary();
    await page.evaluate(() => localStorage.setItem('pq.density', 'compact'));
    await page.reload();
    await page.locator('.track-row').first().waitFor();
    await nextFrames(page);
    const compact = await listShape(page);
    await page.evaluate(() => delete document.documentElement.dataset.density);
    await nextFrames(page);
    const cozy = await listShape(page);
    expect(compact.pitch).toBeLessThan(cozy.pitch);
    for (const shape of [compact, cozy]) {
      expect(shape.rows).toBeGreaterThanOrEqual(Math.ceil(shape.viewport / shape.pitch));
      expect(shape.rows).toBeLessThanOrEqual(Math.ceil(shape.viewport / shape.pitch) + 16);
      expect(Math.abs(shape.scrollHeight - TRACKS * shape.pitch)).toBeLessThan(shape.pitch * 2);
    }
  });

  it('keeps the row pitch on whole device pixels at zoom 110 % and device scale 2', async () => {
    const page = await openLibrary({ width: 1440, height: 900 }, 2);
    await page.evaluate(() => {
      document.documentElement.style.setProperty('--app-zoom', '1.1');
      window.dispatchEvent(new CustomEvent('pq:zoomchange', { detail: 110 }));
    });
    await page.waitForTimeout(100);
    const tops = await page.evaluate(() => {
      const list = document.querySelector<HTMLElement>('.track-list')!;
      list.scrollTop = 4321;
      return new Promise<number[]>((resolve) =>
        requestAnimationFrame(() =>
          requestAnimationFrame(() => resolve([...list.querySelectorAll('.track-row')].slice(0, 6).map((row) => row.getBoundingClientRect().top))),
        ),
      );
    });
    for (let at = 1; at < tops.length; at += 1) {
      const devicePixels = (tops[at] - tops[at - 1]) * 2;
      expect(Math.abs(devicePixels - Math.round(devicePixels))).toBeLessThan(0.01);
    }
  });
});

describe('search and facets', () => {
  it('narrows and marks, then a scope chip narrows more', async () => {
    const page = await openLibrary();
    await search(page, 'ocean');
    const titled = TRACKS / 250;
    const described = TRACKS / 100;
    const note = page.locator('.library [role="status"]');
    await expect.poll(() => note.textContent()).toBe(`${titled + described} of ${titled + described} tracks shown.`);
    await expect.poll(() => page.locator('.track-row mark.search-match').first().textContent()).toBe('Ocean');
    await expect(page.locator('.search-split').textContent()).resolves.toBe('Found in other fields');
    await page.screenshot({ path: join(screens, 'library-search-1440.png') });
    await page.locator('.search-scopes:not(.is-measure)').getByRole('button', { name: /Descriptions/ }).click();
    await expect.poll(() => note.textContent()).toBe(`${described} of ${titled + described} tracks shown.`);
    await expect.poll(() => page.locator('.search-split').count()).toBe(0);
    await expect.poll(() => page.locator('.track-hit-label').first().textContent()).toBe('in description:');
  });

  it('remembers a facet per list after a reload, and a list left without one leaves no entry', async () => {
    const page = await openLibrary();
    await page.getByRole('button', { name: 'Year', exact: true }).click();
    await page.getByRole('menuitemcheckbox', { name: /2023/ }).click();
    await page.keyboard.press('Escape');
    await page.waitForTimeout(400);
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('pq.libFilter') ?? '{}'));
    // The window opens on All tracks; the lists never filtered leave no entry.
    expect(Object.keys(stored)).toEqual(['all']);
    expect(stored.all.facets.listVals.year).toEqual(['2023']);
    await page.reload();
    await page.locator('.track-row').first().waitFor();
    await expect(page.locator('.facet.is-active').first().textContent()).resolves.toContain('2023');
  });
});

describe('the filter bar', () => {
  it.each([
    ['Platforms', 'Platforms'],
    ['Year', 'Year'],
    ['+ Filter', '+ Filter'],
  ])('closes the open %s popover by its own button and opens another by its', async (trigger, popover) => {
    const page = await openLibrary();
    const triggerOf = (name: string) => page.locator('.facet-trigger', { hasText: new RegExp(`^${name.replace('+', '\\+')}$`) });
    const button = triggerOf(trigger);
    const open = page.getByRole('dialog', { name: popover, exact: true });
    await button.click();
    await open.waitFor();
    await button.click();
    await expect.poll(() => open.count()).toBe(0);
    expect(await button.getAttribute('aria-expanded')).toBe('false');

    // Only one is open: another's button closes this one as it opens its own.
    const other = trigger === 'Year' ? 'Platforms' : 'Year';
    await button.click();
    await open.waitFor();
    await triggerOf(other).click();
    await page.getByRole('dialog', { name: other, exact: true }).waitFor();
    expect(await open.count()).toBe(0);
  });
});

describe('the search kept per list', () => {
  const back = (row: string) => async (page: Page) => {
    await page.locator(row).click();
    await page.locator('.pq-catalog').click();
  };
  it.each([
    ['Insights', back('.pq-insights')],
    ['the board', back('.pq-board')],
    ['another list', back('.pq-list:has-text("Sync library")')],
    ['a reload', (page: Page) => page.reload().then(() => undefined)],
  ])('stays cleared when Escape clears it and %s comes at once', async (_, leave) => {
    const page = await openLibrary();
    const input = page.getByLabel('Search tracks');
    const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem('pq.libFilter') ?? '{}').all?.query ?? '');
    await search(page, 'ocean');
    await expect.poll(stored).toBe('ocean');
    await input.focus();
    await page.keyboard.press('Escape');
    expect(await input.inputValue()).toBe('');
    await leave(page);
    await page.locator('.track-row').first().waitFor();
    expect(await input.inputValue()).toBe('');
    await expect.poll(stored).toBe('');
  });
});

describe('keys and menus', () => {
  it('walks from the search box into the rows and back, and a menu on a selected row acts on the selection', async () => {
    const page = await openLibrary();
    const input = page.getByLabel('Search tracks');
    await input.focus();
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('data-track-id'))).toBe(trackId(0));
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('data-track-id'))).toBe(trackId(1));
    await page.keyboard.press('ArrowUp');
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('data-track-id'))).toBe(trackId(0));
    await page.keyboard.press('ArrowUp');
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Search tracks');

    await page.getByLabel('Select “Track 2”').click();
    await page.getByLabel('Select “Track 5”').click({ modifiers: ['Shift'] });
    await expect(page.locator('.bulk-count').textContent()).resolves.toBe('4 selected');
    await page.locator(`.track-row[data-track-id="${trackId(3)}"]`).click({ button: 'right' });
    await expect(page.locator('.kit-menu-title').textContent()).resolves.toBe('4 tracks');
    await page.keyboard.press('Escape');
    await page.locator(`.track-row[data-track-id="${trackId(9)}"]`).click({ button: 'right' });
    await expect(page.getByRole('menuitem', { name: /^Open/ }).count()).resolves.toBe(1);
  });
});

describe('a bulk check', () => {
  it('on 700 tracks whose second chunk fails leaves all 700 as they were', async () => {
    const before = await sql("SELECT track_id FROM track_attributes WHERE list_id = 'mastered' ORDER BY track_id");
    await sql(
      `CREATE TRIGGER refuse_check BEFORE INSERT ON track_attributes WHEN NEW.track_id = '${trackId(451)}' BEGIN SELECT RAISE(ABORT, 'refused'); END`,
    );
    try {
      const page = await openLibrary();
      await page.getByRole('button', { name: '+ Filter' }).click();
      await page.getByLabel('Search fields').fill('Genre');
      await page.keyboard.press('Enter');
      await page.getByRole('menuitemcheckbox', { name: /Blues/ }).click();
      await page.keyboard.press('Escape');
      await page.getByLabel('Select all visible tracks').check();
      await expect(page.locator('.bulk-count').textContent()).resolves.toBe('700 selected');
      await page.screenshot({ path: join(screens, 'library-bulk-1440.png') });
      await page.locator('.selection-float').getByRole('button', { name: 'Checks' }).click();
      await page.locator('.bulk-check-row').getByRole('button', { name: 'Mark done' }).click();
      await expect.poll(() => page.getByText('Couldn’t save that check. Nothing was changed.').count()).toBeGreaterThan(0);
      await page.context().close();
    } finally {
      await sql('DROP TRIGGER refuse_check');
    }
    expect(await sql("SELECT track_id FROM track_attributes WHERE list_id = 'mastered' ORDER BY track_id")).toEqual(before);
  });
});

describe('how it looks', () => {
  it.each([
    [1440, 900],
    [1040, 640],
  ])('at %d x %d', async (width, height) => {
    const page = await openLibrary({ width, height });
    await page.screenshot({ path: join(screens, `library-${width}.png`) });
    await page.getByRole('button', { name: 'Platforms', exact: true }).click();
    await page.getByRole('menuitemcheckbox', { name: 'Platform 2' }).click();
    await page.getByRole('menuitemcheckbox', { name: 'Not live yet' }).click();
    await page.screenshot({ path: join(screens, `library-platforms-${width}.png`) });
    await page.getByRole('button', { name: '+ Filter' }).click();
    await page.screenshot({ path: join(screens, `library-add-filter-${width}.png`) });
    // The field search keeps its padding inside the menu's width: wider, it was cut at the menu's edge with its focus ring.
    const menu = page.getByRole('dialog', { name: '+ Filter' });
    expect(await menu.evaluate((element) => element.scrollWidth - element.clientWidth)).toBe(0);
  });
});
