// Lists and the track operations of the main window in Chromium against the
// real host: creating, editing and deleting lists, duplicating and deleting
// tracks, and dragging tracks onto a list, each with its undo.
import { mkdirSync } from 'node:fs';
import { spawn } from 'node:child_process';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { hostSuite, type WindowSize } from './support/hostSuite';
import { select, sql } from './support/catalogSql';
import { askInPage } from './support/pageSocket';

// Writes and reloads run behind the clicks; a busy machine takes longer than a second.
const eventually = <T,>(read: () => Promise<T> | T) => expect.poll(read, { timeout: 10_000 });
const screens = join(import.meta.dirname, '../../build/e2e-screens');

const suite = hostSuite('.pq-sidebar', { usageDeclined: true });

beforeAll(() => {
  mkdirSync(screens, { recursive: true });
});

/** Every row of the tables a track or list owns, sorted, to compare whole. */
async function dump(page: Page): Promise<string[]> {
  const tables = ['lists', 'list_platforms', 'tracks', 'track_platform_status', 'track_tags', 'track_versions', 'track_attributes', 'release_tracks'];
  const rows: string[] = [];
  for (const table of tables) {
    for (const { files_state: _checkedByTheFilesWatch, ...row } of await select(page, `SELECT * FROM ${table}`)) rows.push(`${table} ${JSON.stringify(row)}`);
  }
  return rows.sort();
}

/** Two lists, three platforms, four tracks (one unfiled) with child rows. */
async function seed(page: Page): Promise<void> {
  await sql(
    page,
    'DELETE FROM release_tracks',
    'DELETE FROM releases',
    'DELETE FROM track_attributes',
    'DELETE FROM track_versions',
    'DELETE FROM track_tags',
    'DELETE FROM track_platform_status',
    'DELETE FROM tracks',
    "DELETE FROM lists WHERE id <> 'stocks'",
    'DELETE FROM list_platforms',
    'DELETE FROM platforms',
    "INSERT INTO platforms (id, name, code, sort_order, group_id, hidden) VALUES ('p1', 'AudioJungle', 'AJ', 1, 'default-group', 0), ('p2', 'Pond5', 'P5', 2, 'default-group', 0), ('p3', 'Old shop', 'OS', 3, 'default-group', 1)",
    "INSERT INTO lists (id, name, sort_order) VALUES ('beats', 'Beats', 2)",
    "INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p1', 0), ('stocks', 'p2', 1), ('beats', 'p1', 0), ('beats', 'p3', 1)",
    "INSERT INTO tracks (id, title, list_id, stage, isrc, folder_path) VALUES ('t1', 'Rain', 'stocks', 'catalog', 'GB-AAA-24-00001', '/music/Rain'), ('t2', 'Storm', 'stocks', 'catalog', NULL, NULL), ('t3', 'Drift', 'beats', 'catalog', NULL, NULL), ('t4', 'Loose', NULL, 'catalog', NULL, NULL)",
    "INSERT INTO track_platform_status (track_id, platform_id, status) VALUES ('t1', 'p1', 'uploaded'), ('t1', 'p2', 'pending'), ('t2', 'p1', 'rejected'), ('t3', 'p1', 'uploaded')",
    "INSERT INTO track_versions (id, track_id, label, file, path, sort_order) VALUES ('v1', 't1', 'Main', 'Rain.wav', '/music/Rain/Rain.wav', 0)",
    "INSERT INTO track_attributes (track_id, list_id, value) VALUES ('t1', 'mood', 'dark'), ('t1', 'chk-mastered', '1')",
    "INSERT INTO releases (id, title) VALUES ('r1', 'Night EP')",
    "INSERT INTO release_tracks (release_id, track_id, position) VALUES ('r1', 't1', 1), ('r1', 't2', 2)",
  );
}

async function mainWindow(size?: WindowSize): Promise<Page> {
  const page = await suite.mainWindow(size);
  await seed(page);
  await page.evaluate(() => localStorage.setItem('pq.trackChecks', JSON.stringify([{ id: 'chk-mastered', name: 'Mastered', enabled: true, order: 0 }])));
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  // Rain's folder is missing: the moved-folders bar comes in over the Library
  // once the files are checked, and rows measured before it would shift.
  await page.getByRole('region', { name: 'Moved folders' }).waitFor();
  return page;
}

const sidebarList = (page: Page, name: string | RegExp) => page.locator('.pq-sidebar .pq-list').filter({ hasText: name });
const flashText = (page: Page) => page.locator('.pq-flash').textContent();
const undoCard = (page: Page) => page.locator('.undo-card-message');

async function listMenu(page: Page, name: string, item: RegExp): Promise<void> {
  await sidebarList(page, name).click({ button: 'right' });
  await page.getByRole('menuitem', { name: item }).click();
}

async function rowMenu(page: Page, title: string, item: RegExp): Promise<void> {
  await page.locator('.track-row', { hasText: title }).first().click({ button: 'right' });
  await page.getByRole('menuitem', { name: item }).click();
}

describe('lists', () => {
  it('creates, edits and deletes a list with its tracks, and undo brings list, tracks and links back', async () => {
    const page = await mainWindow();
    await page.locator('.pq-sidebar .pq-new-list').click();
    const editor = page.getByRole('dialog', { name: 'New list' });
    await eventually(() => editor.getByText('2 of 2 selected').count()).toBe(1);
    await eventually(() => page.evaluate(() => document.activeElement?.id)).toBe('lists-editor-name');
    // Only the colour changed: leaving asks first.
    await editor.getByRole('button', { name: 'List colour' }).click();
    await page.getByRole('button', { name: 'Coral' }).click();
    await editor.getByRole('button', { name: 'Cancel' }).click();
    await page.getByRole('alertdialog', { name: 'Leave without creating it?' }).getByRole('button', { name: 'Keep editing' }).click();
    await page.screenshot({ path: join(screens, 'list-editor-1440.png') });
    await editor.getByLabel('List name').fill('Sync picks');
    await editor.getByRole('button', { name: 'Create list' }).click();
    await eventually(() => flashText(page)).toBe('List "Sync picks" created.');
    await eventually(() => page.locator('.pq-view-title').textContent()).toBe('Sync picks');
    const [made] = await select(page, "SELECT id, color FROM lists WHERE name = 'Sync picks'");
    expect(made.color).toBe('#e66767');
    expect(await select(page, `SELECT platform_id FROM list_platforms WHERE list_id = '${String(made.id)}' ORDER BY sort_order`)).toEqual([
      { platform_id: 'p1' },
      { platform_id: 'p2' },
    ]);

    // Editing shows the hidden platform it has, tagged; a custom hue is stored as OKLCH.
    await listMenu(page, 'Beats', /Edit list…/);
    const edit = page.getByRole('dialog', { name: 'Edit list' });
    await edit.getByText('archived').waitFor();
    await edit.getByLabel('Old shop').uncheck();
    await edit.getByRole('button', { name: 'List colour' }).click();
    await page.getByRole('button', { name: 'Custom colour' }).click();
    await page.getByRole('slider', { name: 'Hue' }).fill('40');
    await page.keyboard.press('Escape');
    await edit.getByRole('button', { name: 'Save' }).click();
    await eventually(() => flashText(page)).toBe('List "Beats" updated.');
    expect(await select(page, "SELECT color FROM lists WHERE id = 'beats'")).toEqual([{ color: 'oklch(0.65 0.15 40)' }]);
    expect(await select(page, "SELECT platform_id FROM list_platforms WHERE list_id = 'beats'")).toEqual([{ platform_id: 'p1' }]);

    // Deleting: the typed name confirms; a look-alike letter does not.
    const before = await dump(page);
    await listMenu(page, 'Beats', /Delete list and its 1 track/);
    const ask = page.getByRole('alertdialog', { name: 'Delete the list Beats' });
    const confirm = ask.getByRole('button', { name: 'Delete list and 1 track' });
    await ask.getByLabel('Type Beats to confirm deletion').fill('B\u0435ats');
    await ask.getByText(/Letters that look alike/).waitFor();
    expect(await confirm.isDisabled()).toBe(true);
    await page.screenshot({ path: join(screens, 'delete-list-1440.png') });
    await ask.getByLabel('Type Beats to confirm deletion').fill('  beats ');
    await confirm.click();
    await eventually(() => select(page, "SELECT COUNT(*) AS n FROM tracks WHERE id = 't3'")).toEqual([{ n: 0 }]);
    await eventually(() => undoCard(page).textContent()).toContain('Deleted list "Beats" and its 1 track');
    await page.keyboard.press('Control+z');
    await eventually(() => dump(page)).toEqual(before);
    await eventually(() => sidebarList(page, 'Beats').count()).toBe(1);
  });

  it('moves all of a list’s tracks elsewhere instead of deleting them', async () => {
    const page = await mainWindow();
    await listMenu(page, 'Beats', /Delete list and its 1 track/);
    await page.getByRole('alertdialog').getByRole('button', { name: 'Audio stocks' }).click();
    await eventually(() => select(page, "SELECT list_id FROM tracks WHERE id = 't3'")).toEqual([{ list_id: 'stocks' }]);
    await eventually(() => undoCard(page).textContent()).toContain('Moved 1 track to Audio stocks');
  });

  it('counts the unfiled tracks when the list is "stocks"', async () => {
    const page = await mainWindow();
    await listMenu(page, 'Audio stocks', /Delete list and its/);
    const ask = page.getByRole('alertdialog', { name: 'Delete the list Audio stocks' });
    await ask.getByRole('button', { name: 'Delete list and 3 tracks' }).waitFor();
    await ask.getByLabel('Type Audio stocks to confirm deletion').fill('audio   stocks');
    await ask.getByRole('button', { name: 'Delete list and 3 tracks' }).click();
    await eventually(() => select(page, 'SELECT id FROM tracks ORDER BY id')).toEqual([{ id: 't3' }]);
    await eventually(() => undoCard(page).textContent()).toContain('Deleted list "Audio stocks" and its 3 tracks');
    await page.keyboard.press('Control+z');
    await eventually(() => select(page, 'SELECT COUNT(*) AS n FROM tracks')).toEqual([{ n: 4 }]);
  });
});

describe('track operations', () => {
  it('duplicates a track without checks, codes or files, and undo and redo take the copy away and back', async () => {
    const page = await mainWindow();
    await rowMenu(page, 'Rain', /^Duplicate/);
    await eventually(() => select(page, "SELECT id, title, isrc, folder_path FROM tracks WHERE title = 'Rain copy'")).toHaveLength(1);
    const [copy] = await select(page, "SELECT id, isrc, folder_path FROM tracks WHERE title = 'Rain copy'");
    expect([copy.isrc, copy.folder_path]).toEqual([null, null]);
    expect(await select(page, `SELECT list_id FROM track_attributes WHERE track_id = '${String(copy.id)}'`)).toEqual([{ list_id: 'mood' }]);
    expect(await select(page, `SELECT file, path FROM track_versions WHERE track_id = '${String(copy.id)}'`)).toEqual([{ file: null, path: null }]);
    await eventually(() => undoCard(page).textContent()).toContain('Duplicated the track');
    await page.keyboard.press('Control+z');
    await eventually(() => select(page, "SELECT COUNT(*) AS n FROM tracks WHERE title = 'Rain copy'")).toEqual([{ n: 0 }]);
    await eventually(() => flashText(page)).toBe('Undone: Duplicated the track.');
    await page.keyboard.press('Control+Shift+z');
    await eventually(() => select(page, "SELECT COUNT(*) AS n FROM tracks WHERE title = 'Rain copy'")).toEqual([{ n: 1 }]);
  });

  it('deletes two tracks with every child row and undo restores them; on a read-only catalogue the tracks stay whole', async () => {
    const page = await mainWindow();
    const before = await dump(page);
    for (const title of ['Rain', 'Storm']) await page.locator('.track-row', { hasText: title }).first().locator('.track-check').click();
    await rowMenu(page, 'Rain', /^Delete/);
    await page.getByRole('alertdialog', { name: 'Delete 2 tracks' }).getByRole('button', { name: 'Delete 2' }).click();
    await eventually(() => select(page, "SELECT COUNT(*) AS n FROM tracks WHERE id IN ('t1', 't2')")).toEqual([{ n: 0 }]);
    expect(await select(page, "SELECT COUNT(*) AS n FROM release_tracks")).toEqual([{ n: 0 }]);
    await eventually(() => undoCard(page).textContent()).toContain('Deleted 2 tracks');
    await page.keyboard.press('Control+z');
    await eventually(() => dump(page)).toEqual(before);

    await sql(page, "CREATE TRIGGER read_only BEFORE DELETE ON tracks BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END");
    try {
      await page.locator('.track-row', { hasText: 'Rain' }).first().click({ button: 'right' });
      await page.getByRole('menuitem', { name: /^Delete/ }).click();
      await page.getByRole('alertdialog', { name: 'Delete “Rain”' }).getByRole('button', { name: 'Delete' }).click();
      await eventually(() => flashText(page)).toMatch(/^Couldn’t delete: .*readonly database/);
    } finally {
      await sql(page, 'DROP TRIGGER read_only');
    }
    expect(await dump(page)).toEqual(before);
  });

  it('drags a track onto a sidebar list, and undo puts it back', async () => {
    const page = await mainWindow();
    const title = page.locator('.track-row', { hasText: 'Storm' }).first().locator('.col-title');
    const box = (await title.boundingBox())!;
    const target = (await sidebarList(page, 'Beats').boundingBox())!;
    await page.mouse.move(box.x + 20, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + 40, box.y + box.height / 2, { steps: 4 });
    await page.locator('.pq-drag-ghost', { hasText: '1 track' }).waitFor();
    await page.mouse.move(target.x + target.width / 2, target.y + target.height / 2, { steps: 12 });
    // One more move once there: the drag measures where it is on the next move.
    await page.mouse.move(target.x + target.width / 2 + 2, target.y + target.height / 2);
    await eventually(() => sidebarList(page, 'Beats').getAttribute('class')).toContain('drop-over');
    await page.mouse.up();
    await eventually(() => select(page, "SELECT list_id FROM tracks WHERE id = 't2'")).toEqual([{ list_id: 'beats' }]);
    expect(await page.locator('.pq-drag-ghost').count()).toBe(0);
    await eventually(() => undoCard(page).textContent()).toContain('Moved 1 track to Beats');
    await page.keyboard.press('Control+z');
    await eventually(() => select(page, "SELECT list_id FROM tracks WHERE id = 't2'")).toEqual([{ list_id: 'stocks' }]);
  });

  it('a track dragged onto the Full Catalog is taken there and stays in its list', async () => {
    const page = await mainWindow();
    const row = page.locator('.track-row', { hasText: 'Storm' }).first();
    expect(await row.getAttribute('aria-roledescription')).toBe('track');
    const box = (await row.locator('.col-title').boundingBox())!;
    const target = (await page.locator('.pq-catalog').boundingBox())!;
    await page.mouse.move(box.x + 20, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + 40, box.y + box.height / 2, { steps: 4 });
    await page.locator('.pq-drag-ghost', { hasText: '1 track' }).waitFor();
    await eventually(() => row.getAttribute('class')).toContain('row-dragging');
    await page.mouse.move(target.x + target.width / 2, target.y + target.height / 2, { steps: 12 });
    await page.mouse.move(target.x + target.width / 2 + 2, target.y + target.height / 2);
    await eventually(() => page.locator('.pq-catalog').getAttribute('class')).toContain('drop-over');
    await page.mouse.up();
    await eventually(() => page.locator('.pq-drag-ghost').count()).toBe(0);
    expect(await row.getAttribute('class')).not.toContain('row-dragging');
    expect(await page.locator('.pq-catalog').getAttribute('class')).not.toContain('drop-over');
    expect(await select(page, "SELECT list_id FROM tracks WHERE id = 't2'")).toEqual([{ list_id: 'stocks' }]);
  });

  it('clears the tracks after a backup that the backups list shows', async () => {
    const page = await mainWindow();
    const names = async () => ((await askInPage(page, [['list_backups', {}]]))[0].ok as Array<{ name: string }>).map((entry) => entry.name);
    const before = await names();
    await page.waitForTimeout(1100);
    await page.evaluate(() => localStorage.setItem('pq.settingsTab', 'exchange'));
    await page.locator('.pq-sidebar').getByRole('button', { name: /^Settings/ }).click();
    await page.getByRole('button', { name: 'Clear catalog…' }).click();
    await page.getByRole('alertdialog', { name: 'Clear catalog' }).getByRole('button', { name: 'Clear tracks' }).click();
    await eventually(() => flashText(page)).toBe('Tracks cleared — your platforms, lists and fields are untouched.');
    expect(await select(page, 'SELECT COUNT(*) AS n FROM tracks')).toEqual([{ n: 0 }]);
    expect((await names()).filter((name) => !before.includes(name))).toHaveLength(1);
  });

  it('clears nothing while another program holds the journal, and takes no backup', async () => {
    const page = await mainWindow();
    const names = async () => ((await askInPage(page, [['list_backups', {}]]))[0].ok as Array<{ name: string }>).map((entry) => entry.name);
    const tracks = async () => (await select<{ n: number }>(page, 'SELECT COUNT(*) AS n FROM tracks'))[0].n;
    await sql(page, "INSERT INTO tracks (id, title, list_id, stage) VALUES ('held', 'Held', 'stocks', 'catalog')");
    const before = [await names(), await tracks()] as const;
    // A reader in the middle of a transaction keeps the journal from being folded in.
    const reader = spawn('sqlite3', [join(suite.app.configDir, 'pemdro-tracks.db')], { stdio: ['pipe', 'pipe', 'inherit'] });
    reader.stdin.write('BEGIN; SELECT count(*) FROM tracks;\n');
    await new Promise((resolve) => reader.stdout.once('data', resolve));
    await sql(page, "UPDATE tracks SET title = 'Held again' WHERE id = 'held'");
    try {
      await page.waitForTimeout(1100);
      await page.evaluate(() => localStorage.setItem('pq.settingsTab', 'exchange'));
      await page.locator('.pq-sidebar').getByRole('button', { name: /^Settings/ }).click();
      await page.getByRole('button', { name: 'Clear catalog…' }).click();
      await page.getByRole('alertdialog', { name: 'Clear catalog' }).getByRole('button', { name: 'Clear tracks' }).click();
      await eventually(() => flashText(page)).toBe('Nothing was cleared — the catalog was mid-write, so its journal could not be folded in. Try again in a moment.');
    } finally {
      reader.stdin.end('COMMIT;\n');
      await new Promise((resolve) => reader.once('exit', resolve));
    }
    expect([await names(), await tracks()]).toEqual(before);
  });

  it('fits the list editor with its colour popover in the smallest window', async () => {
    const page = await mainWindow({ width: 1040, height: 640 });
    await page.locator('.pq-sidebar .pq-new-list').click();
    await page.getByRole('dialog', { name: 'New list' }).getByRole('button', { name: 'List colour' }).click();
    await page.getByRole('button', { name: 'Custom colour' }).click();
    await page.screenshot({ path: join(screens, 'list-editor-1040.png') });
    const box = (await page.getByRole('dialog', { name: 'New list' }).boundingBox())!;
    expect(box.y + box.height).toBeLessThanOrEqual(640);
  });
});
