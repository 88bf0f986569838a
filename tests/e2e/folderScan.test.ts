// The "Tracks from a folder" window over real folders of real audio files:
// chosen from the add-track menu or dropped on the main window, answered,
// saved, and taken back with one undo.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { select, sql, sqlText as quoted } from './support/catalogSql';
import { hostSuite } from './support/hostSuite';
import { askInPage } from './support/pageSocket';

const work = mkdtempSync(join(tmpdir(), 'quillmar-folder-scan-'));
const songs = () => join(work, 'Songs');
const suite = hostSuite('.pq-main[aria-busy="false"]', { env: { QUILLMAR_TEST_DIALOG_PATH: songs() }, usageDeclined: true });
let page: Page;
const linked = () => join(work, 'Linked');
const river = () => join(linked(), 'River');

function tone(path: string, seconds: number) {
  mkdirSync(dirname(path), { recursive: true });
  writeTone(path, sineSource(330, seconds));
}

const dialog = () => page.getByRole('dialog', { name: 'What quillmar found' });

/** After a save the window offers to watch the folder: not now. */
async function declineWatching() {
  await page.getByRole('button', { name: 'Not now' }).click();
}

beforeAll(async () => {
  tone(join(songs(), 'Night Drive', 'Night Drive.wav'), 3);
  tone(join(songs(), 'Night Drive', 'Night Drive 30s.wav'), 1);
  tone(join(songs(), 'Night Drive', 'Stems', 'Night Drive Kick.wav'), 1);
  tone(join(songs(), 'Night Drive', 'Stems', 'Night Drive Bass.wav'), 1);
  writeFileSync(join(songs(), 'Night Drive', 'Night Drive.als'), 'project');
  tone(join(songs(), 'Ocean Waves', 'Ocean Waves.wav'), 2);
  tone(join(songs(), 'Moon Song', 'Moon Song.wav'), 2);
  tone(join(songs(), 'Moon Song', 'Moon Song copy.wav'), 2);
  tone(join(river(), 'River.wav'), 2);
  tone(join(river(), 'Mixdown 2.wav'), 1);

  page = await suite.seededWindow([
    "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Night Drive', 'stocks', 'catalog')",
    "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t2', 'Ocean Waves', 'stocks', 'catalog')",
    `INSERT INTO tracks (id, title, list_id, stage, folder_path, durations) VALUES ('t3', 'River', 'stocks', 'catalog', ${quoted(river())}, '0:02')`,
    `INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path, size) VALUES ('v3', 't3', 'Main', '0:02', 0, 'River.wav', 'version', ${quoted(join(river(), 'River.wav'))}, 0)`,
  ]);
}, 120_000);

afterAll(() => {
  rmSync(work, { recursive: true, force: true });
});

const versionsOf = async (trackId: string) =>
  (await select(page, `SELECT kind, file FROM track_versions WHERE track_id = '${trackId}' ORDER BY kind, file`)).map((row) => `${row.kind} ${row.file}`);

describe('tracks from a folder', () => {
  it('links two catalogue tracks and adds a new one in one step, and one undo takes it all back', async () => {
    await page.getByRole('button', { name: /^Add track/ }).click();
    await page.getByRole('menuitem', { name: 'Tracks from a folder…' }).click();
    await dialog().waitFor();
    await expect.poll(() => dialog().getByRole('tab').allTextContents()).toEqual(expect.arrayContaining([expect.stringMatching(/^Ready2$/), expect.stringMatching(/^New tracks1$/)]));
    expect(await dialog().locator('.fscan-subtitle').textContent()).toMatch(/ › Songs$/);
    expect(await dialog().locator('.fscan-group').textContent()).toContain('Night Drive');
    const action = dialog().getByRole('button', { name: 'Add 1 track. Link 2.' });

    await dialog().getByRole('tab', { name: /New tracks/ }).click();
    const tick = dialog().getByRole('checkbox', { name: 'Add Moon Song' });
    expect(await tick.isChecked()).toBe(true);
    await dialog().getByRole('textbox', { name: 'Name for the new track' }).fill('Moon Song (Live)');
    await action.click();
    await dialog().waitFor({ state: 'detached' });
    await declineWatching();

    await expect.poll(() => page.locator('.pq-toast, [role="status"]').allTextContents()).toEqual(expect.arrayContaining([expect.stringContaining('Added 1 track. Linked files for 2 tracks')]));
    expect(await versionsOf('t1')).toEqual(['stem Night Drive Bass.wav', 'stem Night Drive Kick.wav', 'version Night Drive 30s.wav', 'version Night Drive.wav']);
    const [nightDrive] = await select(page, "SELECT project_file, stems_folder, durations FROM tracks WHERE id = 't1'");
    expect(nightDrive.project_file).toBe(join(songs(), 'Night Drive', 'Night Drive.als'));
    expect(nightDrive.stems_folder).toBe(join(songs(), 'Night Drive', 'Stems'));
    expect(String(nightDrive.durations)).toMatch(/0:03/);
    expect(await versionsOf('t2')).toEqual(['version Ocean Waves.wav']);
    const added = await select(page, "SELECT id, title, folder_path, catalog_date FROM tracks WHERE title = 'Moon Song (Live)'");
    expect(added).toHaveLength(1);
    expect(added[0].folder_path).toBe(join(songs(), 'Moon Song'));
    // The file manager's copy is kept as a copy, never as a second version.
    expect(await versionsOf(String(added[0].id))).toEqual(['duplicate Moon Song copy.wav', 'version Moon Song.wav']);

    // The Library's versions folder column shows the linked folder as a button.
    await page.getByRole('button', { name: /^Columns/ }).click();
    await page.getByRole('switch', { name: 'Show Versions folder as a column' }).click();
    await page.keyboard.press('Escape');
    const cell = page.getByRole('button', { name: 'Show the versions folder of Night Drive in folder' });
    await expect.poll(() => cell.textContent()).toBe('Night Drive');
    expect(await cell.getAttribute('title')).toMatch(/ › Songs › Night Drive\nClick to show in folder\.$/);

    await page.locator('.pq-main').click({ position: { x: 600, y: 300 } });
    await page.keyboard.press('Control+z');
    await expect.poll(() => select(page, "SELECT id FROM tracks WHERE title = 'Moon Song (Live)'")).toEqual([]);
    expect(await versionsOf('t1')).toEqual([]);
    expect(await versionsOf('t2')).toEqual([]);
    const [back] = await select(page, "SELECT project_file, folder_path FROM tracks WHERE id = 't1'");
    expect(back).toEqual({ project_file: null, folder_path: null });
  });

  it('a dropped folder that only adds a version to a linked track still gives one undo step', async () => {
    await askInPage(page, [['plugin:event|emit_to', { target: 'main', event: 'drag-drop', payload: { paths: [linked()], position: { x: 700, y: 400 } } }]]);
    await dialog().waitFor();
    const question = dialog().locator('.fscan-question', { hasText: '1 file in its folder doesn’t carry the track’s name' });
    await question.waitFor();
    expect(await question.textContent()).toContain('Mixdown 2.wav');
    // Open, it names the track it asks about.
    expect(await question.locator('.fscan-question-subject').textContent()).toBe('River');
    await question.getByRole('button', { name: 'Add as a version' }).click();
    // The answered question folds to the track's name and what was answered.
    const folded = dialog().locator('.fscan-question.is-folded', { hasText: 'Added as a version.' });
    await folded.waitFor();
    expect(await folded.locator('.fscan-question-subject').textContent()).toBe('River');
    await dialog().getByRole('button', { name: 'Link 1 track' }).click();
    await dialog().waitFor({ state: 'detached' });
    await declineWatching();
    expect(await versionsOf('t3')).toEqual(['version Mixdown 2.wav', 'version River.wav']);

    await page.locator('.pq-main').click({ position: { x: 600, y: 300 } });
    await page.keyboard.press('Control+z');
    await expect.poll(() => versionsOf('t3')).toEqual(['version River.wav']);
  });

  it('Escape with a changed answer asks before leaving, and Cancel keeps the window', async () => {
    await askInPage(page, [['plugin:event|emit_to', { target: 'main', event: 'drag-drop', payload: { paths: [songs()], position: { x: 700, y: 400 } } }]]);
    await dialog().waitFor();
    await dialog().getByRole('tab', { name: /New tracks/ }).click();
    await dialog().getByRole('checkbox', { name: 'Add Moon Song' }).uncheck();
    await page.keyboard.press('Escape');
    const ask = page.getByRole('alertdialog').or(page.getByRole('dialog', { name: 'Leave without saving?' }));
    await ask.getByRole('button', { name: 'Keep choosing' }).click();
    expect(await dialog().isVisible()).toBe(true);
    await page.keyboard.press('Escape');
    await ask.getByRole('button', { name: 'Leave' }).click();
    await dialog().waitFor({ state: 'detached' });
    expect(await select(page, "SELECT id FROM tracks WHERE title LIKE 'Moon Song%'")).toEqual([]);
  });

  it('reads every connected music folder and names the one whose drive is not connected', async () => {
    // A music folder whose drive is not mounted, by its volume id.
    await sql(
      page,
      `INSERT INTO places (id, path, sort_order) VALUES ('m1', ${quoted(songs())}, 0)`,
      "INSERT INTO places (id, path, sort_order, volume_uuid, volume_name, volume_root) VALUES ('m2', '/mnt/quillmar-absent/Old Music', 1, 'absent-volume', 'Archive', '/mnt/quillmar-absent')",
    );
    await page.reload();
    await page.locator('.pq-main[aria-busy="false"]').waitFor();
    await page.locator('.pq-settings').click();
    await page.locator('.settings-rail-tab[data-tab="files"]').click();
    await page.locator('.folders-tab').getByRole('button', { name: /^Link files/ }).click();
    await dialog().waitFor();
    // Every music folder is read before anything shows.
    await expect.poll(() => dialog().getByRole('tab').allTextContents(), { timeout: 20000 }).toEqual(expect.arrayContaining([expect.stringMatching(/^Ready2$/)]));
    expect(await dialog().locator('.fscan-subtitle').textContent()).toBe('In your music folders');
    expect(await dialog().locator('.fscan-notes').textContent()).toContain('Old Music is not connected.');
    // In this scope new tracks wait to be ticked.
    await dialog().getByRole('tab', { name: /New tracks/ }).click();
    expect(await dialog().getByRole('checkbox', { name: 'Add Moon Song' }).isChecked()).toBe(false);
    await dialog().getByRole('button', { name: 'Cancel' }).click();
    await dialog().waitFor({ state: 'detached' });
    await sql(page, 'DELETE FROM places');
  });
});
