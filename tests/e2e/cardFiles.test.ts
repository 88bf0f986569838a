// The track card's Files zone over real folders of real audio files: a
// folder chosen for a track, rescanned after a file came, detached and
// undone; drops on the card; a drive that is not connected.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { hostSuite } from './support/hostSuite';
import { select, sql } from './support/catalogSql';
import { askInPage } from './support/pageSocket';
import { screenshotsAtBothSizes } from './support/viewsPage';

const work = mkdtempSync(join(tmpdir(), 'quillmar-card-files-'));
const dialogAnswer = () => join(work, 'dialog-answer.txt');
const suite = hostSuite('.pq-sidebar', { usageDeclined: true, env: { QUILLMAR_TEST_DIALOG_FILE: dialogAnswer() } });
let page: Page;
const nightDrive = () => join(work, 'Songs', 'Night Drive');
// A drive that is not mounted: its mount root does not exist.
const absentDrive = `/mnt/quillmar-absent-${process.pid}`;

function tone(path: string, seconds: number) {
  mkdirSync(dirname(path), { recursive: true });
  writeTone(path, sineSource(330, seconds));
}

const quoted = (text: string) => `'${text.replaceAll("'", "''")}'`;
/** The next dialog answers this path. */
const answerDialogWith = (path: string) => writeFileSync(dialogAnswer(), path);

const card = () => page.locator('.track-card');
const zone = () => card().locator('.files-zone');
const flash = () => page.locator('.pq-flash');

const versionsOf = async (trackId: string) =>
  (await select(page, `SELECT kind, file FROM track_versions WHERE track_id = '${trackId}' ORDER BY kind, file`)).map((row) => `${row.kind} ${row.file}`);

async function openCard(id: string) {
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  await page.locator(`.track-row[data-track-id="${id}"]`).click();
  await page.locator(`.track-card[data-track="${id}"]`).waitFor();
}

/** Opens the zone's file actions; a menu closed by the window changing under it (a bar coming in) is opened again. */
async function openFileActions() {
  for (let tries = 0; ; tries += 1) {
    await card().getByRole('button', { name: 'File actions' }).click();
    const opened = await page.getByRole('menu').waitFor({ timeout: 3000 }).then(() => true, () => false);
    if (opened) return;
    if (tries === 2) throw new Error('the file actions menu did not open');
  }
}

async function fileAction(name: string) {
  await openFileActions();
  await page.getByRole('menuitem', { name }).click();
}

/** Ctrl+Z with no text field focused, the card staying open. */
async function undo() {
  await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
  await page.keyboard.press('Control+z');
}

/** Drops the paths at the middle of the Files zone (or of the card), as the window's drag-and-drop events send them. */
async function dropOnZone(paths: string[], target = zone()) {
  const box = (await target.boundingBox())!;
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const position = { x: Math.round((box.x + box.width / 2) * ratio), y: Math.round((box.y + box.height / 2) * ratio) };
  await askInPage(page, [
    ['plugin:event|emit_to', { target: 'main', event: 'drag-enter', payload: { paths, position } }],
    ['plugin:event|emit_to', { target: 'main', event: 'drag-drop', payload: { paths, position } }],
  ]);
}

/** The window with the zone in view at both sizes, then back at the larger. */
async function zonePictures(name: string) {
  await screenshotsAtBothSizes(page, name, () => zone().evaluate((element) => element.closest('.kit-zone')!.scrollIntoView({ block: 'start' })));
  await page.setViewportSize({ width: 1440, height: 900 });
}

beforeAll(async () => {
  tone(join(nightDrive(), 'Night Drive.wav'), 3);
  tone(join(nightDrive(), 'Night Drive 30s.wav'), 1);
  tone(join(nightDrive(), 'Stems', 'Night Drive Kick.wav'), 1);
  writeFileSync(join(nightDrive(), 'Night Drive.als'), 'project');
  tone(join(work, 'Drops', 'One', 'Rain.wav'), 1);
  tone(join(work, 'Drops', 'Two', 'Rain.wav'), 1);
  mkdirSync(join(work, 'Projects'));
  writeFileSync(join(work, 'Projects', 'Harbour.als'), 'project');
  answerDialogWith('');

  page = await suite.seededWindow([
    "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Night Drive', 'stocks', 'catalog')",
    "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t2', 'Rain', 'stocks', 'catalog')",
    `INSERT INTO places (id, path, volume_name, volume_root) VALUES ('m1', ${quoted(absentDrive)}, 'Archive', ${quoted(absentDrive)})`,
    `INSERT INTO tracks (id, title, list_id, stage, folder_path, project_file, files_state) VALUES ('t3', 'Harbour', 'stocks', 'catalog', ${quoted(`${absentDrive}/Harbour`)}, ${quoted(join(work, 'Projects', 'Harbour.als'))}, 'ok')`,
    `INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path, size) VALUES ('v3', 't3', 'Main', '2:10', 0, 'Harbour.wav', 'version', ${quoted(`${absentDrive}/Harbour/Harbour.wav`)}, 0)`,
  ]);
}, 120_000);

afterAll(() => {
  rmSync(work, { recursive: true, force: true });
});

describe('the card’s Files zone', () => {
  it('reads a chosen folder, a rescan adds a new file, and a detach is undone', async () => {
    await openCard('t1');
    answerDialogWith(nightDrive());
    await zone().getByRole('button', { name: /Drop a folder/ }).click();
    await expect.poll(() => flash().textContent()).toBe('2 versions and 1 stem read.');
    expect(await versionsOf('t1')).toEqual(['stem Night Drive Kick.wav', 'version Night Drive 30s.wav', 'version Night Drive.wav']);
    const [linked] = await select(page, "SELECT folder_path, project_file, stems_folder, durations FROM tracks WHERE id = 't1'");
    expect(linked).toMatchObject({ folder_path: nightDrive(), project_file: join(nightDrive(), 'Night Drive.als'), stems_folder: join(nightDrive(), 'Stems') });
    expect(String(linked.durations)).toMatch(/0:03/);

    // The tree: the project folder on top, the project, the versions with their lengths.
    await zone().locator('.files-tree').waitFor();
    expect(await zone().locator('.files-top-kind').textContent()).toBe('Project folder');
    await expect.poll(() => zone().locator('.files-in-place').textContent()).toBe('In placeAll 3');
    expect(await zone().getByRole('button', { name: 'Open Night Drive in Ableton' }).count()).toBe(1);
    const versionRows = zone().getByRole('list', { name: 'Versions' }).getByRole('button');
    expect(await versionRows.evaluateAll((buttons) => buttons.map((button) => button.getAttribute('aria-label')))).toEqual([
      'Play Main, Night Drive.wav',
      'Play 30s, Night Drive 30s.wav',
    ]);
    expect(await versionRows.first().locator('.files-row-length').textContent()).toBe('0:03');

    tone(join(nightDrive(), 'Night Drive Alt.wav'), 2);
    await fileAction('Rescan the folders');
    await expect.poll(() => versionsOf('t1')).toContain('version Night Drive Alt.wav');
    await expect.poll(() => versionRows.count()).toBe(3);
    await zonePictures('card-files-zone');

    await fileAction('Detach files');
    await expect.poll(() => flash().textContent()).toBe('Files detached. The lengths stay.');
    expect(await versionsOf('t1')).toEqual([]);
    await zone().getByRole('button', { name: /Drop a folder/ }).waitFor();

    await undo();
    await expect.poll(() => versionsOf('t1')).toEqual(['stem Night Drive Kick.wav', 'version Night Drive 30s.wav', 'version Night Drive Alt.wav', 'version Night Drive.wav']);
    await expect.poll(() => versionRows.count()).toBe(3);
  });

  it('moves a version to the stems from the file actions, as one undo step', async () => {
    await openCard('t1');
    await openFileActions();
    await page.getByRole('menuitem', { name: 'Move to stems' }).hover();
    await page.getByRole('menuitem', { name: /^Alt/ }).click();
    await expect.poll(() => versionsOf('t1')).toContain('stem Night Drive Alt.wav');
    await undo();
    await expect.poll(() => versionsOf('t1')).toContain('version Night Drive Alt.wav');
  });

  it('counts the tracks that share the project folder', async () => {
    await sql(page, `INSERT INTO tracks (id, title, list_id, stage, project_folder) VALUES ('t4', 'Sunset', 'stocks', 'catalog', ${quoted(nightDrive())})`);
    await openCard('t1');
    await expect.poll(() => zone().locator('.files-top-kind').textContent()).toBe('Project folder, 2 tracks');
    await sql(page, "DELETE FROM tracks WHERE id = 't4'");
  });

  it('refuses two folders dropped at once and reads nothing, and a dropped folder is read', async () => {
    await openCard('t2');
    await dropOnZone([join(work, 'Drops', 'One'), join(work, 'Drops', 'Two')]);
    await expect.poll(() => flash().textContent()).toBe('Drop one folder at a time, or files.');
    expect(await versionsOf('t2')).toEqual([]);

    await dropOnZone([join(work, 'Drops', 'One')]);
    await expect.poll(() => versionsOf('t2')).toEqual(['version Rain.wav']);
    const [rain] = await select(page, "SELECT folder_path FROM tracks WHERE id = 't2'");
    expect(rain.folder_path).toBe(join(work, 'Drops', 'One'));
  });

  it('takes a file dropped on the card with its zones collapsed, and opens them all', async () => {
    await openCard('t2');
    const toggles = card().locator('.kit-zone-toggle[aria-expanded="true"]');
    while ((await toggles.count()) > 0) await toggles.first().click();
    await dropOnZone([join(work, 'Drops', 'Two', 'Rain.wav')], card());
    await expect.poll(() => flash().textContent()).toBe('Added 1 file.');
    expect(await card().locator('.kit-zone-toggle[aria-expanded="false"]').count()).toBe(0);
    expect(await select(page, "SELECT path FROM track_versions WHERE track_id = 't2' ORDER BY path")).toEqual([
      { path: join(work, 'Drops', 'One', 'Rain.wav') },
      { path: join(work, 'Drops', 'Two', 'Rain.wav') },
    ]);
  });

  it('shows versions on a drive that is not connected, with the project elsewhere in place', async () => {
    await openCard('t3');
    const warning = zone().locator('.files-warning.is-drive');
    await expect.poll(() => warning.locator('strong').textContent()).toBe('Drive not connected.');
    expect(await warning.locator('span').textContent()).toBe('Connect “Archive” to see the versions.');
    await expect.poll(() => zone().locator('.files-in-place').textContent()).toBe('In place1 of 2');
    expect(await zone().getByRole('list', { name: 'Versions' }).count()).toBe(0);
    await zonePictures('card-files-drive-off');

    // With no stems linked, the empty stems group holds the "Has stems" switch, and the card draws no other.
    expect(await card().getByRole('switch', { name: 'Has stems' }).count()).toBe(1);
    await zone().getByRole('switch', { name: 'Has stems' }).check();
    await expect.poll(() => select(page, "SELECT stems FROM tracks WHERE id = 't3'")).toEqual([{ stems: 1 }]);
    await undo();
    await expect.poll(() => select(page, "SELECT stems FROM tracks WHERE id = 't3'")).toEqual([{ stems: 0 }]);
    await expect.poll(() => zone().getByRole('switch', { name: 'Has stems' }).isChecked()).toBe(false);
  });
});
