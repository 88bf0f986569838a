// The status matrix in Chromium over a real catalogue: clicks, holds and drag
// picks on a dot, paint strokes and their undo, and a bulk status whose
// second platform fails.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import type WebSocket from 'ws';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { openSocketCaller, type SocketCall } from '../../interface/testing/socketCaller';
import { hostSuite } from './support/hostSuite';

const DB = 'sqlite:pemdro-tracks.db';
const TRACKS = 30;
const PLATFORMS = 4;
const LONG_AGO = '2000-01-01 00:00:00';
const screens = join(import.meta.dirname, '../../build/e2e-screens');

const suite = hostSuite('.track-row >> nth=0');
let socket: WebSocket;
let call: SocketCall;

async function sql(query: string, values: unknown[] = []): Promise<Array<Record<string, unknown>>> {
  const answer = await call(query.trimStart().startsWith('SELECT') ? 'plugin:sql|select' : 'plugin:sql|execute', { db: DB, query, values });
  if ('err' in answer) throw new Error(`${query}: ${String(answer.err)}`);
  return answer.ok as Array<Record<string, unknown>>;
}

const trackId = (n: number) => `track-${String(n).padStart(3, '0')}`;
const platformId = (n: number) => `platform-${n}`;
const addedAt = (n: number) => new Date(Date.UTC(2024, 0, 1) - n * 60_000).toISOString().slice(0, 19).replace('T', ' ');

/** Tracks 0 to 29 in load order on four platforms; on the first platform, tracks 1, 4 and 7 are Live. */
async function makeCatalogue(): Promise<void> {
  await sql('DELETE FROM track_platform_status');
  await sql('DELETE FROM tracks');
  await sql('DELETE FROM list_platforms');
  await sql('DELETE FROM platforms');
  for (let n = 0; n < PLATFORMS; n += 1) {
    await sql('INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES (?, ?, ?, ?, ?)', [platformId(n), `Platform ${n + 1}`, `P${n + 1}`, n, 'default-group']);
    await sql('INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES (?, ?, ?)', ['stocks', platformId(n), n]);
  }
  for (let n = 0; n < TRACKS; n += 1) {
    await sql("INSERT INTO tracks (id, title, list_id, stage, catalog_no, added_at, touched_at) VALUES (?, ?, 'stocks', 'catalog', ?, ?, ?)", [
      trackId(n),
      `Track ${n}`,
      String(n + 1),
      addedAt(n),
      LONG_AGO,
    ]);
  }
  for (const n of [1, 4, 7]) {
    await sql("INSERT INTO track_platform_status (id, track_id, platform_id, status) VALUES (?, ?, ?, 'uploaded')", [`s-${n}`, trackId(n), platformId(0)]);
  }
}

async function statusOf(track: number, platform: number): Promise<string> {
  const rows = await sql('SELECT status FROM track_platform_status WHERE track_id = ? AND platform_id = ?', [trackId(track), platformId(platform)]);
  return rows.length === 0 ? 'not_marked' : String(rows[0].status);
}

beforeAll(async () => {
  ({ socket, call } = await openSocketCaller(suite.app.origin, suite.app.token, { bulk: false }));
  await call('usage_set_consent', { on: false, installId: null });
  await call('plugin:sql|load', { db: DB });
  mkdirSync(screens, { recursive: true });
}, 120_000);

beforeEach(async () => {
  await makeCatalogue();
});

afterAll(async () => {
  socket?.close();
});

const openLibrary = (size = { width: 1440, height: 900 }) => suite.ownWindow({ viewport: size });

const dot = (page: Page, track: number, platform: number) =>
  page.locator(`.track-row[data-track-id="${trackId(track)}"] .plat-cell[data-platform="${platformId(platform)}"]`);

async function centreOf(page: Page, track: number, platform: number): Promise<{ x: number; y: number }> {
  const box = (await dot(page, track, platform).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

const flash = (page: Page) => page.locator('.pq-flash');

describe('a dot', () => {
  it('toggles on a click under 180 ms, and the change survives a reload', async () => {
    const page = await openLibrary();
    // The page's clock stands still while the dots are pressed: a loaded machine can deliver a
    // 40 ms press's release more than 180 ms after its press, which the page rightly takes for a hold.
    await page.clock.install();
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
    await dot(page, 0, 1).click({ delay: 40 });
    await dot(page, 1, 0).click({ delay: 40 });
    await page.clock.resume();
    await expect.poll(() => statusOf(0, 1)).toBe('uploaded');
    await expect.poll(() => statusOf(1, 0)).toBe('not_uploaded');
    await page.reload();
    await expect.poll(() => dot(page, 0, 1).getAttribute('data-status')).toBe('uploaded');
    await expect.poll(() => dot(page, 1, 0).getAttribute('data-status')).toBe('not_uploaded');
  });

  it('held 180 ms and let go opens the picker and writes nothing', async () => {
    const page = await openLibrary();
    const at = await centreOf(page, 2, 2);
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await page.waitForTimeout(260);
    await page.mouse.up();
    await expect(page.locator('.dot-pop:not(.closing)').count()).resolves.toBe(1);
    expect(await statusOf(2, 2)).toBe('not_marked');
    await page.screenshot({ path: join(screens, 'matrix-picker-1440.png') });
    await page.keyboard.press('Escape');
    await page.locator('.dot-pop').waitFor({ state: 'detached' });
  });

  it('dragged 5 px and onto Reject sets Reject and closes the picker', async () => {
    const page = await openLibrary();
    const at = await centreOf(page, 3, 3);
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await page.mouse.move(at.x + 6, at.y, { steps: 2 });
    const reject = (await page.locator('.dot-pop [data-status="rejected"]').boundingBox())!;
    await page.mouse.move(reject.x + reject.width / 2, reject.y + reject.height / 2, { steps: 4 });
    await expect(page.locator('.dot-pop [data-status="rejected"]').getAttribute('class')).resolves.toContain('hot');
    await page.mouse.up();
    await expect.poll(() => statusOf(3, 3)).toBe('rejected');
    await page.locator('.dot-pop').waitFor({ state: 'detached' });
  });
});

describe('a row a keystroke hands to another track', () => {
  it('shows that track alone: no landing of the dot the last track changed, no open picker', async () => {
    // Older than the window's tracks: none of them is drawn until the search finds them.
    for (let n = 0; n < 50; n += 1) {
      await sql("INSERT INTO tracks (id, title, list_id, stage, catalog_no, added_at, touched_at) VALUES (?, ?, 'stocks', 'catalog', NULL, ?, ?)", [
        `other-${n}`,
        `Other ${n}`,
        addedAt(TRACKS + n),
        LONG_AGO,
      ]);
    }
    const page = await openLibrary();
    await page.clock.install();
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
    await dot(page, 0, 1).click({ delay: 40 });
    await page.clock.resume();
    await dot(page, 0, 1).and(page.locator('.is-landed')).waitFor();
    await page.evaluate(() => Object.assign(document.querySelector('.track-row')!, { handedOn: true }));

    await page.getByLabel('Search tracks').fill('other');
    const firstRow = page.locator('.track-row').first();
    await expect.poll(() => firstRow.getAttribute('data-track-id')).toBe('other-0');
    // The same row: the case is only worth its name while rows are handed on.
    expect(await firstRow.evaluate((row) => 'handedOn' in row)).toBe(true);
    expect(await page.locator('.track-row .plat-cell.is-landed').count()).toBe(0);
    expect(await firstRow.locator('.status-btn[aria-expanded="true"]').count()).toBe(0);
    expect(await firstRow.locator('.plat-cell[data-platform="platform-1"]').getAttribute('data-status')).toBe('not_marked');
    expect(await firstRow.locator('.track-title-text').textContent()).toBe('Other 0');
  });
});

async function armBrush(page: Page, label: string): Promise<void> {
  await page.getByRole('button', { name: 'Choose paint brush status' }).click();
  await page.locator('.paint-brush-pop').getByRole('menuitemradio', { name: label }).click();
  await page.locator('body.status-painting').waitFor();
}

async function stroke(page: Page, from: number, to: number, platform: number): Promise<void> {
  const start = await centreOf(page, from, platform);
  const end = await centreOf(page, to, platform);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: (to - from) * 4 });
  await page.mouse.up();
}

describe('the paint brush', () => {
  it('a stroke over 10 dots, 3 already Live, writes 7; one undo restores them and their touched times', async () => {
    const page = await openLibrary();
    await armBrush(page, 'Live');
    await stroke(page, 0, 9, 0);
    await page.locator('.undo-card-message', { hasText: 'Painted Live on 7 status cells.' }).waitFor({ timeout: 5000 });
    const live = await sql("SELECT COUNT(*) AS n FROM track_platform_status WHERE platform_id = ? AND status = 'uploaded'", [platformId(0)]);
    expect(Number(live[0].n)).toBe(10);
    expect(Number((await sql('SELECT COUNT(*) AS n FROM tracks WHERE touched_at <> ?', [LONG_AGO]))[0].n)).toBe(7);
    await page.screenshot({ path: join(screens, 'matrix-brush-1440.png') });

    await page.keyboard.press('Control+Z');
    await expect.poll(async () => Number((await sql("SELECT COUNT(*) AS n FROM track_platform_status WHERE status = 'uploaded'"))[0].n)).toBe(3);
    await expect.poll(async () => Number((await sql('SELECT COUNT(*) AS n FROM tracks WHERE touched_at <> ?', [LONG_AGO]))[0].n)).toBe(0);
  });

  it('a stroke that changes nothing leaves no undo step', async () => {
    const page = await openLibrary();
    await armBrush(page, 'Not marked');
    await stroke(page, 10, 14, 2);
    await page.waitForTimeout(200);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Control+Z');
    await expect.poll(() => flash(page).textContent()).toBe('Nothing to undo.');
  });
});

describe('the check column while the brush is armed', () => {
  const check = (page: Page, n: number) => page.locator(`.track-row[data-track-id="${trackId(n)}"] .col-select`);
  const selectedIds = (page: Page) => page.$$eval('.track-row[data-selected]', (rows) => rows.map((row) => row.getAttribute('data-track-id')));

  async function checkStroke(page: Page, from: number, to: number): Promise<void> {
    const start = (await check(page, from).boundingBox())!;
    const end = (await check(page, to).boundingBox())!;
    await page.mouse.move(start.x + start.width / 2, start.y + start.height / 2);
    await page.mouse.down();
    await page.mouse.move(end.x + end.width / 2, end.y + end.height / 2, { steps: Math.abs(to - from) * 4 });
    await page.mouse.up();
  }

  it('a stroke gives every row it crosses the state of the first; the click that ends it is swallowed', async () => {
    const page = await openLibrary();
    await check(page, 4).locator('.track-check').click();
    await armBrush(page, 'Live');
    await checkStroke(page, 2, 6);
    await expect.poll(() => selectedIds(page)).toEqual([2, 3, 4, 5, 6].map(trackId));
    // Starting on a selected row clears the rows it crosses.
    await checkStroke(page, 5, 3);
    await expect.poll(() => selectedIds(page)).toEqual([2, 6].map(trackId));
    expect(await page.locator('.track-row[aria-current]').count()).toBe(0);
    expect(await statusOf(2, 0)).toBe('not_marked');
    // Escape puts the brush down and clears the selection; then a check toggles one row again.
    await page.keyboard.press('Escape');
    await page.locator('body.status-painting').waitFor({ state: 'detached' });
    await check(page, 9).locator('.track-check').click();
    await expect.poll(() => selectedIds(page)).toEqual([trackId(9)]);
  });
});

describe('the bulk status', () => {
  it('on 3 platforms with the second failing leaves every cell as before and no step', async () => {
    const before = await sql('SELECT track_id, platform_id, status FROM track_platform_status ORDER BY track_id, platform_id');
    // Inserts too: a cell without a row gets its row with the new status.
    for (const event of ['UPDATE', 'INSERT']) {
      await sql(`CREATE TRIGGER refuse_${event} BEFORE ${event} ON track_platform_status WHEN NEW.platform_id = '${platformId(1)}' AND NEW.status = 'pending' BEGIN SELECT RAISE(ABORT, 'refused'); END`);
    }
    try {
      const page = await openLibrary();
      for (const n of [0, 1, 2]) await page.locator(`.track-row[data-track-id="${trackId(n)}"] .track-check`).click();
      await page.locator('.selection-float').getByRole('button', { name: 'Set status…' }).click();
      const popover = page.getByRole('dialog', { name: 'Set a status on the selected tracks' });
      for (const n of [1, 2, 3]) await popover.getByLabel(`Platform ${n}`, { exact: false }).check();
      await popover.getByRole('button', { name: 'Review' }).click();
      await page.screenshot({ path: join(screens, 'matrix-bulk-1440.png') });
      await popover.getByRole('button', { name: 'Set Review on 3 platforms for 3 tracks' }).click();
      await expect.poll(() => flash(page).textContent()).toBe('Couldn’t set those statuses. Nothing was changed.');
      await page.keyboard.press('Control+Z');
      await expect.poll(() => flash(page).textContent()).toBe('Nothing to undo.');
      await page.context().close();
    } finally {
      for (const event of ['UPDATE', 'INSERT']) await sql(`DROP TRIGGER refuse_${event}`);
    }
    const after = await sql('SELECT track_id, platform_id, status FROM track_platform_status ORDER BY track_id, platform_id');
    expect(after.filter((row) => row.status !== 'not_marked')).toEqual(before.filter((row) => row.status !== 'not_marked'));
    expect(Number((await sql('SELECT COUNT(*) AS n FROM tracks WHERE touched_at <> ?', [LONG_AGO]))[0].n)).toBe(0);
  });
});

describe('columns', () => {
  const headings = (page: Page) => page.$$eval('.library-head [data-col]', (cells) => cells.map((cell) => cell.getAttribute('data-col')));
  const pref = async (key: string) => {
    const rows = await sql('SELECT value FROM app_state WHERE key = ?', [key]);
    return rows.length === 0 ? null : JSON.parse(String(rows[0].value));
  };

  it('draws Platforms as wide as its dots with its margin, and field columns no narrower than their minimum', async () => {
    await sql('DELETE FROM app_state WHERE key IN (?, ?)', ['pq.fieldPlacement', 'pq.listVisByList']);
    const page = await openLibrary();
    const box = (col: string) =>
      page.$eval(`.library-head [data-col="${col}"]`, (cell) => {
        const style = getComputedStyle(cell);
        return { width: cell.getBoundingClientRect().width, after: style.marginRight, justify: style.justifyContent };
      });
    expect(await box('platforms')).toEqual({ width: PLATFORMS * 26, after: '24px', justify: 'center' });
    const codes = await box('codes');
    expect(codes.width).toBeGreaterThanOrEqual(62);
    expect(codes.justify).toBe('center');
    const rowPlatforms = await page.$eval('.track-row .col-platforms', (cell) => cell.getBoundingClientRect().width);
    expect(rowPlatforms).toBe(PLATFORMS * 26);
  });

  it('Reset columns in one list brings back the default order after a restart; the other list keeps its columns', async () => {
    await sql('DELETE FROM app_state WHERE key IN (?, ?)', ['pq.fieldPlacement', 'pq.listVisByList']);
    const page = await openLibrary();
    expect(await headings(page)).toEqual(['platforms', 'codes']);
    const stored = await pref('pq.fieldPlacement');
    const moved = stored.order.filter((key: string) => key !== 'codes');
    moved.splice(moved.indexOf('platforms'), 0, 'codes');
    await sql("INSERT INTO app_state (key, value) VALUES ('pq.fieldPlacement', ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value", [JSON.stringify({ order: moved })]);
    await sql("INSERT INTO app_state (key, value) VALUES ('pq.listVisByList', ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value", [
      JSON.stringify({ all: { mood: true }, stocks: { tags: true } }),
    ]);
    await page.reload();
    await page.locator('.track-row').first().waitFor();
    expect(await headings(page)).toEqual(['codes', 'platforms', 'mood']);

    await page.getByRole('button', { name: 'Columns' }).click();
    await page.screenshot({ path: join(screens, 'matrix-columns-1440.png') });
    await page.keyboard.press('Escape');
    await page.locator('.library-head .col-title').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Reset columns' }).click();
    await expect.poll(() => headings(page)).toEqual(['platforms', 'codes']);
    await page.reload();
    await page.locator('.track-row').first().waitFor();
    expect(await headings(page)).toEqual(['platforms', 'codes']);
    await expect.poll(() => pref('pq.listVisByList')).toEqual({ stocks: { tags: true } });
  });
});
