// Keys in Chromium against the real host: new keys recorded in the Shortcuts
// tab run and the old ones do not, after a reload too, and the menu's state
// the browser shell keeps follows typing and the bindings.
import { mkdtempSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { shortcutIds } from '../../interface/shortcuts/shortcutTable';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { select, sql, sqlText } from './support/catalogSql';
import { hostSuite } from './support/hostSuite';
import { askInPage } from './support/pageSocket';
import { screenshotsAtBothSizes } from './support/viewsPage';

const suite = hostSuite('.pq-main[aria-busy="false"]', { usageDeclined: true });
let page: Page;
let folder = '';

interface MenuItem {
  id: string;
  text: string;
  accelerator: string | null;
  items?: MenuItem[];
}

beforeAll(async () => {
  // Two playable tracks, the first with two versions, for the player's keys.
  // Media is served only from the user's own folders: the music sits in the host's home.
  folder = mkdtempSync(join(suite.app.home, 'quillmar-shortcuts-'));
  const tone = (name: string, hertz: number) => {
    const path = join(folder, name);
    writeTone(path, sineSource(hertz, 20));
    return sqlText(path);
  };
  page = await suite.seededWindow([
    "INSERT INTO tracks (id, title, list_id, stage, added_at) VALUES ('t1', 'Rain', 'stocks', 'catalog', '2020-01-03 00:00:00')",
    "INSERT INTO tracks (id, title, list_id, stage, durations, added_at) VALUES ('t2', 'Night Drive', 'stocks', 'catalog', '0:20', '2020-01-02 00:00:00')",
    "INSERT INTO tracks (id, title, list_id, stage, durations, added_at) VALUES ('t3', 'Dawn', 'stocks', 'catalog', '0:20', '2020-01-01 00:00:00')",
    `INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path) VALUES ('v1', 't2', 'Main', '0:20', 0, 'Night Drive.wav', 'version', ${tone('Night Drive.wav', 440)})`,
    `INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path) VALUES ('v2', 't2', 'Short', '0:20', 1, 'Night Drive Short.wav', 'version', ${tone('Night Drive Short.wav', 550)})`,
    `INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path) VALUES ('v3', 't3', 'Main', '0:20', 0, 'Dawn.wav', 'version', ${tone('Dawn.wav', 660)})`,
  ]);
}, 120_000);

afterAll(() => {
  if (folder) rmSync(folder, { recursive: true, force: true });
});

async function loaded(): Promise<void> {
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
}

const zoom = () => page.evaluate(() => localStorage.getItem('pq.zoom'));

async function menuItems(): Promise<Map<string, string | null>> {
  const [answer] = await askInPage(page, [['plugin:menu|items', {}]]);
  const items = new Map<string, string | null>();
  const visit = (item: MenuItem) => {
    if (item.id) items.set(item.id, item.accelerator);
    item.items?.forEach(visit);
  };
  (answer.ok as MenuItem[] | undefined)?.forEach(visit);
  return items;
}

async function menuKeysOf(id: string, wanted: string | null): Promise<void> {
  await expect.poll(async () => (await menuItems()).get(id), { timeout: 5000 }).toBe(wanted);
}

/** Presses a key and answers the zoom afterwards, once the page had a moment. */
async function pressAndZoom(keys: string): Promise<string | null> {
  await page.keyboard.press(keys);
  await page.waitForTimeout(400);
  return zoom();
}

describe('shortcuts in the browser shell', () => {
  it('runs keys recorded in the Shortcuts tab, through Replace and Try again, and not the old ones, after a reload too', async () => {
    await page.keyboard.press('Control+Comma');
    await page.locator('[data-tab="shortcuts"]').click();
    const tab = page.locator('.shortcuts-editor');
    await tab.waitFor();

    // Keys another command holds: the note names it, and Replace takes them.
    await tab.getByRole('button', { name: 'Interface bigger: Ctrl + =. Change' }).click();
    await expect.poll(() => tab.locator('.shortcuts-prompt').textContent()).toBe('Press new keys');
    await page.keyboard.down('Control');
    await expect.poll(() => tab.locator('.shortcuts-prompt').textContent()).toBe('Ctrl + …');
    await page.keyboard.press('KeyD');
    await page.keyboard.up('Control');
    await expect.poll(() => tab.locator('.shortcuts-note').textContent()).toContain('Ctrl + D is used by Duplicate track.');
    await tab.getByRole('button', { name: 'Replace' }).click();
    await tab.getByRole('button', { name: 'Interface bigger: Ctrl + D. Change' }).waitFor();
    await tab.getByRole('button', { name: 'Duplicate track: no keys. Add keys' }).waitFor();

    // A bare letter is refused; Try again records anew.
    await tab.getByRole('button', { name: 'Collapse sidebar: Ctrl + \\. Change' }).click();
    await page.keyboard.press('KeyK');
    await expect.poll(() => tab.locator('.shortcuts-note').textContent()).toContain('Add Ctrl or Alt. A single key would type into fields.');
    await tab.getByRole('button', { name: 'Try again' }).click();
    await page.keyboard.press('Control+Alt+KeyK');
    await tab.getByRole('button', { name: 'Collapse sidebar: Ctrl + Alt + K. Change' }).waitFor();
    // Escape while recording stops the recording only; the next one closes the window.
    await tab.getByRole('button', { name: 'Undo: Ctrl + Z. Change' }).click();
    await page.keyboard.press('Escape');
    await tab.getByRole('button', { name: 'Undo: Ctrl + Z. Change' }).waitFor();
    await screenshotsAtBothSizes(page, 'settings-shortcuts');
    await page.setViewportSize({ width: 1440, height: 900 });
    await page.keyboard.press('Escape');
    await tab.waitFor({ state: 'detached' });

    for (const round of ['before', 'after a reload']) {
      const before = await zoom();
      expect(await pressAndZoom('Control+Equal'), round).toBe(before);
      expect(Number(await pressAndZoom('Control+KeyD')), round).toBe(Number(before ?? '100') + 10);
      const railed = () => page.evaluate(() => document.body.classList.contains('sb-rail'));
      const wasRailed = await railed();
      await page.keyboard.press('Control+Backslash');
      await page.waitForTimeout(400);
      expect(await railed(), round).toBe(wasRailed);
      await page.keyboard.press('Control+Alt+KeyK');
      await expect.poll(railed, { timeout: 3000 }).toBe(!wasRailed);
      await page.waitForTimeout(400);
      await page.keyboard.press('Control+Alt+KeyK');
      await expect.poll(railed, { timeout: 3000 }).toBe(wasRailed);
      await loaded();
    }
    expect(JSON.parse((await page.evaluate(() => localStorage.getItem('pq.shortcuts')))!)).toEqual({
      'zoom-in': '⌘D',
      duplicate: null,
      sidebar: '⌥⌘K',
    });
  });

  it('keeps the menu’s keys in step with the bindings and with typing', async () => {
    await menuKeysOf('zoom-in', 'CmdOrCtrl+D');
    await menuKeysOf('duplicate', null);
    await menuKeysOf('undo', 'CmdOrCtrl+Z');
    // While a field has focus only the commands that work while typing keep their keys.
    await page.locator('input[type="search"]').focus();
    await menuKeysOf('delete', null);
    await menuKeysOf('undo', 'CmdOrCtrl+Z');
    await page.locator('input[type="search"]').blur();
    await menuKeysOf('delete', 'CmdOrCtrl+Backspace');
  });
});

/** Where the focus is when a key is pressed: the page itself, a Library row, or a field. */
type Focus = 'page' | 'row' | 'field';

interface KeyCase {
  id: string;
  keys: string;
  focus: Focus;
  /** The row that takes the focus (t1 unless named). */
  row?: string;
  /** Waits until the key's effect shows; `before` is what `arrange` answered. */
  effect(before: unknown): Promise<void>;
  arrange?(): Promise<unknown>;
  /** Puts back what the key changed for the next case. */
  after?(): Promise<void>;
}

const heading = () => page.locator('.pq-view-title').textContent();
const flashText = () => page.locator('.pq-flash').textContent();
const bodyHas = (name: string) => page.evaluate((wanted) => document.body.classList.contains(wanted), name);
const trackCount = async () => (await select<{ n: number }>(page, "SELECT COUNT(*) AS n FROM tracks WHERE stage = 'catalog'"))[0].n;
const cardSpot = async (id: string) => (await select<{ stage: string; sort: number }>(page, `SELECT wip_stage_id AS stage, wip_sort AS sort FROM tracks WHERE id = '${id}'`))[0];
const position = async () => Number(await page.getByRole('slider', { name: 'Position' }).getAttribute('aria-valuenow'));
const playerTitle = () => page.locator('.ply-title').textContent();
const versionLabel = () => page.locator('.ply-version-label, .ply-version.is-single').first().textContent();
const dialogShows = (name: string | RegExp) => page.getByRole('dialog', { name }).waitFor({ timeout: 5000 });
const closeDialog = async () => {
  await page.keyboard.press('Escape');
  await expect.poll(() => page.locator('[aria-modal="true"]').count(), { timeout: 5000 }).toBe(0);
};
const soon = <T>(read: () => Promise<T>) => expect.poll(read, { timeout: 8000 });
const toggles = (name: string) => ({
  arrange: () => bodyHas(name),
  effect: async (before: unknown) => soon(() => bodyHas(name)).toBe(!before),
});

// Keys without a default get these for the run, so every command of the table is pressed.
const EXTRA_KEYS: Record<string, [string, string]> = {
  duplicates: ['⌥⌘U', 'Control+Alt+KeyU'],
  columns: ['⌥⌘C', 'Control+Alt+KeyC'],
  'focus-window': ['⌥⌘O', 'Control+Alt+KeyO'],
  'fill-window': ['⌥⌘L', 'Control+Alt+KeyL'],
  'new-list': ['⌥⌘N', 'Control+Alt+KeyN'],
  import: ['⌥⌘I', 'Control+Alt+KeyI'],
  'add-folder': ['⌥⌘A', 'Control+Alt+KeyA'],
  export: ['⌥⌘E', 'Control+Alt+KeyE'],
  backup: ['⌥⌘B', 'Control+Alt+KeyB'],
};
const extra = (id: string) => EXTRA_KEYS[id][1];

// In the order they run: each case starts where the one before left the window.
const KEY_CASES: KeyCase[] = [
  { id: 'insights', keys: 'Control+Digit3', focus: 'field', effect: () => soon(heading).toBe('Insights') },
  { id: 'full-catalog', keys: 'Control+Digit2', focus: 'page', effect: () => soon(heading).toBe('All tracks') },
  { id: 'find', keys: 'Control+KeyF', focus: 'row', effect: () => soon(() => page.evaluate(() => (document.activeElement as HTMLInputElement).type)).toBe('search') },
  {
    id: 'select-all',
    keys: 'Control+KeyA',
    focus: 'row',
    effect: async () => {
      await soon(() => page.locator('.track-row[data-selected]').count()).toBe(await page.locator('.track-row').count());
      await page.keyboard.press('Escape');
      await soon(() => page.locator('.track-row[data-selected]').count()).toBe(0);
    },
  },
  // In a field the keys stay the field's: its text is selected, not the rows.
  {
    id: 'select-all',
    keys: 'Control+KeyA',
    focus: 'field',
    arrange: () => page.locator('input[type="search"]').fill('rain'),
    effect: async () => {
      await soon(() => page.evaluate(() => [(document.activeElement as HTMLInputElement).selectionStart, (document.activeElement as HTMLInputElement).selectionEnd])).toEqual([0, 4]);
      expect(await page.locator('.track-row[data-selected]').count()).toBe(0);
    },
    after: () => page.locator('input[type="search"]').fill(''),
  },
  { id: 'delete', keys: 'Control+Backspace', focus: 'page', effect: () => soon(flashText).toBe('Pick a track first — tick it or open it.') },
  {
    id: 'duplicate',
    keys: 'Control+KeyD',
    focus: 'row',
    arrange: trackCount,
    effect: async (before) => {
      await soon(trackCount).toBe((before as number) + 1);
      // The copy's title opens for renaming; Escape leaves it.
      await page.keyboard.press('Escape');
    },
  },
  {
    id: 'delete',
    keys: 'Control+Backspace',
    focus: 'row',
    row: 'copy',
    arrange: trackCount,
    effect: async (before) => {
      await page.getByRole('alertdialog').getByRole('button', { name: 'Delete', exact: true }).click();
      await soon(trackCount).toBe((before as number) - 1);
    },
  },
  { id: 'in-progress', keys: 'Control+Digit1', focus: 'field', effect: () => soon(heading).toBe('In progress') },
  {
    id: 'stage-next',
    keys: 'Control+Shift+ArrowRight',
    focus: 'page',
    arrange: async () => {
      await page.locator('.board-card[data-card-id="w1"]').click();
      return (await cardSpot('w1')).stage;
    },
    effect: (before) => soon(async () => (await cardSpot('w1')).stage).not.toBe(before),
  },
  { id: 'stage-prev', keys: 'Control+Shift+ArrowLeft', focus: 'page', arrange: async () => (await cardSpot('w1')).stage, effect: (before) => soon(async () => (await cardSpot('w1')).stage).not.toBe(before) },
  // Back in its first stage the card stands last: up, then down.
  { id: 'card-up', keys: 'Control+Shift+ArrowUp', focus: 'page', arrange: async () => (await cardSpot('w1')).sort, effect: (before) => soon(async () => (await cardSpot('w1')).sort).toBeLessThan(before as number) },
  { id: 'card-down', keys: 'Control+Shift+ArrowDown', focus: 'page', arrange: async () => (await cardSpot('w1')).sort, effect: (before) => soon(async () => (await cardSpot('w1')).sort).toBeGreaterThan(before as number) },
  { id: 'undo', keys: 'Control+KeyZ', focus: 'page', arrange: async () => (await cardSpot('w1')).sort, effect: (before) => soon(async () => (await cardSpot('w1')).sort).toBeLessThan(before as number) },
  { id: 'redo', keys: 'Control+Shift+KeyZ', focus: 'page', arrange: async () => (await cardSpot('w1')).sort, effect: (before) => soon(async () => (await cardSpot('w1')).sort).toBeGreaterThan(before as number) },
  { id: 'full-catalog', keys: 'Control+Digit2', focus: 'page', effect: () => soon(heading).toBe('All tracks') },
  { id: 'sidebar-tab', keys: 'Tab', focus: 'page', ...toggles('sb-rail') },
  { id: 'sidebar-tab', keys: 'Tab', focus: 'page', ...toggles('sb-rail') },
  { id: 'panel-tab', keys: 'Shift+Tab', focus: 'page', ...toggles('panel-open') },
  { id: 'panel-tab', keys: 'Shift+Tab', focus: 'page', ...toggles('panel-open') },
  { id: 'sidebar', keys: 'Control+Backslash', focus: 'field', ...toggles('sb-rail') },
  { id: 'sidebar', keys: 'Control+Backslash', focus: 'row', ...toggles('sb-rail') },
  { id: 'panel', keys: 'Control+Period', focus: 'field', ...toggles('panel-open') },
  { id: 'panel', keys: 'Control+Period', focus: 'row', ...toggles('panel-open') },
  { id: 'zoom-in', keys: 'Control+Equal', focus: 'field', arrange: () => page.evaluate(() => localStorage.setItem('pq.zoom', '100')), effect: () => soon(zoom).toBe('110') },
  { id: 'zoom-out', keys: 'Control+Minus', focus: 'row', effect: () => soon(zoom).toBe('100') },
  { id: 'zoom-reset', keys: 'Control+Digit0', focus: 'page', arrange: () => page.evaluate(() => localStorage.setItem('pq.zoom', '130')), effect: () => soon(zoom).toBe('100') },
  { id: 'settings', keys: 'Control+Comma', focus: 'field', effect: () => dialogShows('Settings'), after: closeDialog },
  { id: 'new-track', keys: 'Control+KeyN', focus: 'field', effect: () => dialogShows(/track/i), after: closeDialog },
  { id: 'duplicates', keys: extra('duplicates'), focus: 'page', effect: () => page.locator('.dupes-popover').waitFor({ timeout: 5000 }), after: closeDialog },
  { id: 'columns', keys: extra('columns'), focus: 'field', effect: () => page.locator('.columns-pop').waitFor({ timeout: 5000 }), after: () => page.keyboard.press('Escape') },
  { id: 'new-list', keys: extra('new-list'), focus: 'row', effect: () => dialogShows(/list/i), after: closeDialog },
  { id: 'export', keys: extra('export'), focus: 'page', effect: () => dialogShows(/export/i), after: closeDialog },
  { id: 'import', keys: extra('import'), focus: 'field', effect: () => dialogShows('Import tracks from a spreadsheet'), after: closeDialog },
  { id: 'add-folder', keys: extra('add-folder'), focus: 'page', effect: () => soon(flashText).toBe('Could not open that folder.') },
  { id: 'backup', keys: extra('backup'), focus: 'row', effect: () => soon(flashText).toMatch(/^Backup saved/) },
  { id: 'focus-window', keys: extra('focus-window'), focus: 'page', effect: () => page.getByRole('button', { name: 'Close the focus window' }).waitFor({ timeout: 8000 }) },
  { id: 'fill-window', keys: extra('fill-window'), focus: 'field', effect: () => page.getByRole('button', { name: 'Close the fill window' }).waitFor({ timeout: 8000 }) },
  // The player: Space on a row plays it; the rest steer what plays.
  { id: 'play-pause', keys: 'Space', focus: 'row', row: 't2', effect: () => soon(position).toBeGreaterThanOrEqual(1) },
  { id: 'seek-forward', keys: 'ArrowRight', focus: 'page', arrange: position, effect: (before) => soon(position).toBeGreaterThanOrEqual((before as number) + 4) },
  { id: 'seek-back', keys: 'ArrowLeft', focus: 'page', arrange: position, effect: (before) => soon(position).toBeLessThanOrEqual((before as number) - 3) },
  { id: 'next-version', keys: 'Alt+ArrowDown', focus: 'page', effect: () => soon(versionLabel).toBe('Short') },
  { id: 'prev-version', keys: 'Alt+ArrowUp', focus: 'page', effect: () => soon(versionLabel).toBe('Main') },
  { id: 'next-track', keys: 'Control+ArrowDown', focus: 'page', effect: () => soon(playerTitle).toBe('Dawn') },
  { id: 'prev-track', keys: 'Control+ArrowUp', focus: 'page', effect: () => soon(playerTitle).toBe('Night Drive') },
  { id: 'hide-player', keys: 'Control+Alt+KeyP', focus: 'field', ...toggles('is-player-hidden') },
  { id: 'hide-player', keys: 'Control+Alt+KeyP', focus: 'row', ...toggles('is-player-hidden') },
  {
    id: 'play-pause',
    keys: 'Space',
    focus: 'page',
    arrange: position,
    effect: async () => {
      const paused = await position();
      await page.waitForTimeout(1200);
      expect(await position()).toBe(paused);
    },
  },
];

async function focusOn(focus: Focus, row = 't1'): Promise<void> {
  if (focus === 'field') await page.locator('input[type="search"]').focus();
  else if (focus === 'row') {
    const id = row === 'copy' ? (await select<{ id: string }>(page, "SELECT id FROM tracks WHERE title LIKE 'Rain%' AND id <> 't1'"))[0].id : row;
    await page.locator(`.track-row[data-track-id="${id}"]`).focus();
  } else await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
}

describe('every key of the table from the keyboard', () => {
  it('runs each command once, with the focus on the page, on a row and in a field', async () => {
    await page.evaluate((keys) => localStorage.setItem('pq.shortcuts', keys), JSON.stringify(Object.fromEntries(Object.entries(EXTRA_KEYS).map(([id, [combo]]) => [id, combo]))));
    await loaded();
    // The board's stages are seeded on its first showing; two cards then wait in the first.
    await page.keyboard.press('Control+Digit1');
    await expect.poll(async () => (await select(page, 'SELECT id FROM wip_stages')).length, { timeout: 15_000 }).toBeGreaterThanOrEqual(3);
    const [first] = await select<{ id: string }>(page, 'SELECT id FROM wip_stages ORDER BY sort_order LIMIT 1');
    await sql(page, `INSERT INTO tracks (id, title, list_id, stage, wip_stage_id, wip_sort) VALUES ('w1', 'Sketch', 'stocks', 'in_progress', '${first.id}', 1), ('w2', 'Idea', 'stocks', 'in_progress', '${first.id}', 2)`);
    await loaded();
    await page.keyboard.press('Control+Digit2');
    await soon(heading).toBe('All tracks');

    const pressed = new Set<string>();
    for (const key of KEY_CASES) {
      const before = await key.arrange?.();
      await focusOn(key.focus, key.row);
      await page.keyboard.press(key.keys);
      pressed.add(key.id);
      await key.effect(before).catch((error: unknown) => {
        throw new Error(`${key.id} (${key.keys}, focus on the ${key.focus}): ${String(error)}`);
      });
      await key.after?.();
      // A second press of the same command must not wait out the repeat guard.
      await page.waitForTimeout(400);
    }
    expect([...pressed].sort()).toEqual([...shortcutIds].sort());
  }, 240_000);
});
