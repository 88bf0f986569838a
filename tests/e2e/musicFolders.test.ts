// The settings window's Files tab against the real host: music folders on a
// real disk added, refused, located after a move (with undo), moved tracks
// relinked from the status card, new folders that predate their music folder,
// and a folder on a second drive that is unmounted.
import { mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync, statSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { hostSuite } from './support/hostSuite';
import { select, sql, sqlText as text } from './support/catalogSql';
import { screenshotsAtBothSizes } from './support/viewsPage';

const work = mkdtempSync(join(tmpdir(), 'quillmar-folders-e2e-'));
const pickFile = join(work, 'pick.txt');
const mounts = join(work, 'mounts');
const systemMounts = readFileSync('/proc/self/mountinfo', 'utf8');

/** The path the next folder dialog answers. */
const pickNext = (path: string) => writeFileSync(pickFile, `${path}\n`);

/**
 * The host's mount facts: the system's table, plus, while plugged, the drive
 * "Stage" mounted under the suite's drive folder, named by UUID and label in
 * its stand-in for /dev/disk. Answers the drive's mount point.
 */
function mountStage(plugged: boolean): string {
  const drive = join(mounts, 'drives', 'Stage');
  const device = join(mounts, 'dev', 'stage');
  let line = '';
  if (plugged) {
    mkdirSync(drive, { recursive: true });
    const { dev } = statSync(drive);
    // The kernel's device number split as its table writes it.
    const major = Math.floor(dev / 256) % 4096;
    const minor = (dev % 256) + Math.floor(dev / 1048576) * 256;
    line = `900 1 ${major}:${minor} / ${drive} rw,nosuid,nodev - fuseblk ${device} rw\n`;
  } else {
    rmSync(drive, { recursive: true, force: true });
  }
  writeFileSync(join(mounts, 'mountinfo'), systemMounts + line);
  return drive;
}

// The dialog's answer and the drive facts are in place before the host starts.
pickNext('');
mkdirSync(join(mounts, 'dev'), { recursive: true });
writeFileSync(join(mounts, 'dev', 'stage'), '');
for (const [kind, name] of [['by-uuid', '5E1F-0A2B'], ['by-label', 'Stage']]) {
  mkdirSync(join(mounts, 'disk', kind), { recursive: true });
  symlinkSync(join(mounts, 'dev', 'stage'), join(mounts, 'disk', kind, name));
}
mountStage(false);
const suite = hostSuite('.pq-sidebar', { env: { QUILLMAR_TEST_DIALOG_FILE: pickFile, QUILLMAR_TEST_MOUNTS: mounts }, usageDeclined: true });

afterAll(() => {
  rmSync(work, { recursive: true, force: true });
});

/** A fresh folder of the case, an empty catalogue of tracks and folders, and the main window. */
async function start(name: string): Promise<{ page: Page; root: string }> {
  const root = join(work, name);
  mkdirSync(root, { recursive: true });
  const page = await suite.mainWindow();
  await sql(page, 'DELETE FROM tracks', 'DELETE FROM places', 'DELETE FROM folder_inbox');
  return { page, root };
}

/** A music folder of the list. */
const addPlace = (page: Page, id: string, path: string, addedAt = '2020-01-01 00:00:00') =>
  sql(page, `INSERT INTO places (id, path, sort_order, added_at) VALUES (${text(id)}, ${text(path)}, (SELECT COUNT(*) FROM places), ${text(addedAt)})`);

/** A track linked to a folder holding one tone. */
async function addTrack(page: Page, id: string, title: string, folder: string): Promise<void> {
  mkdirSync(folder, { recursive: true });
  const path = join(folder, `${title}.wav`);
  writeTone(path, sineSource(300 + title.length * 20, 1));
  await sql(
    page,
    `INSERT INTO tracks (id, title, list_id, folder_path, files_state) VALUES (${text(id)}, ${text(title)}, 'stocks', ${text(folder)}, 'ok')`,
    `INSERT INTO track_versions (id, track_id, label, file, sort_order, kind, path, size) VALUES (${text(`${id}-v`)}, ${text(id)}, ${text(title)}, ${text(`${title}.wav`)}, 0, 'version', ${text(path)}, ${statSync(path).size})`,
  );
}

async function openFilesTab(page: Page) {
  await page.reload();
  await page.locator('.pq-sidebar').waitFor();
  await page.locator('.pq-settings').click();
  await page.locator('.settings-card').waitFor();
  await page.locator('.settings-rail-tab[data-tab="files"]').click();
  const tab = page.locator('.folders-tab');
  await tab.locator('.folders-card').waitFor();
  return tab;
}

const flashText = (page: Page) => page.locator('.pq-flash').textContent();
const placePaths = async (page: Page) => (await select<{ path: string }>(page, 'SELECT path FROM places ORDER BY path')).map((row) => row.path);
const trackLinks = async (page: Page, id: string) => {
  const [row] = await select<{ folder_path: string; files_state: string }>(page, `SELECT folder_path, files_state FROM tracks WHERE id = ${text(id)}`);
  return row;
};
const cardTitle = (page: Page) => page.locator('.folders-card-title').textContent();

describe('the Files tab', () => {
  it('refuses a folder inside a listed one and accepts one that holds a listed one', async () => {
    const { page, root } = await start('add');
    const music = join(root, 'Music');
    const tracks = join(music, 'Tracks');
    mkdirSync(tracks, { recursive: true });
    await addPlace(page, 'music', music);
    let tab = await openFilesTab(page);
    pickNext(tracks);
    await tab.getByRole('button', { name: 'Add folder…' }).click();
    await expect.poll(() => flashText(page)).toBe('“Tracks” is inside “Music”, which is already in the list.');
    expect(await placePaths(page)).toEqual([music]);

    await sql(page, 'DELETE FROM places');
    await addPlace(page, 'tracks', tracks);
    tab = await openFilesTab(page);
    pickNext(music);
    await tab.getByRole('button', { name: 'Add folder…' }).click();
    await expect.poll(() => placePaths(page)).toEqual([music, tracks]);
    // The folder window opens over the tab for the new folder; Escape closes it and leaves the settings open.
    await page.locator('.fscan-dialog').waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(() => page.locator('.fscan-dialog').count()).toBe(0);
    expect(await page.locator('.settings-card').count()).toBe(1);
    await expect.poll(() => tab.locator('.folders-row').count()).toBe(2);
  });

  it('locates a moved group whose new place lacks two of its folders, and undo puts everything back', async () => {
    const { page, root } = await start('locate');
    const old = join(root, 'Old');
    for (const name of ['Alpha', 'Beta', 'Gamma']) {
      await addPlace(page, name, join(old, name));
      await addTrack(page, name.toLowerCase(), `${name} Song`, join(old, name, `${name} Song`));
    }
    const moved = join(root, 'New');
    renameSync(old, moved);
    rmSync(join(moved, 'Beta'), { recursive: true });
    rmSync(join(moved, 'Gamma'), { recursive: true });
    const tab = await openFilesTab(page);
    await expect.poll(() => cardTitle(page), { timeout: 20_000 }).toBe('“Old” was moved or renamed.');
    expect(await tab.locator('.folders-row.is-gone').first().textContent()).toContain('The folder above it, “Old”, was moved or renamed.');
    // The files check at start marks the group's tracks; undo brings back that state.
    await expect.poll(async () => (await trackLinks(page, 'alpha')).files_state, { timeout: 20_000 }).not.toBe('ok');
    const before = await trackLinks(page, 'alpha');
    await screenshotsAtBothSizes(page, 'files-tab-gone');

    pickNext(moved);
    await tab.getByRole('button', { name: 'Locate “Old”…' }).click();
    await expect.poll(() => flashText(page)).toBe('2 folders were not in “New”. Locate them on their own.');
    expect(await placePaths(page)).toEqual([join(moved, 'Alpha'), join(old, 'Beta'), join(old, 'Gamma')]);
    expect(await trackLinks(page, 'alpha')).toEqual({ folder_path: join(moved, 'Alpha', 'Alpha Song'), files_state: 'ok' });
    expect((await trackLinks(page, 'beta')).folder_path).toBe(join(old, 'Beta', 'Beta Song'));
    const [version] = await select<{ path: string }>(page, "SELECT path FROM track_versions WHERE track_id = 'alpha'");
    expect(version.path).toBe(join(moved, 'Alpha', 'Alpha Song', 'Alpha Song.wav'));

    const card = page.locator('.undo-card');
    await expect.poll(() => card.locator('.undo-card-message').textContent()).toBe('“Old” found. 1 track follows');
    await card.locator('.undo-card-button').click();
    await expect.poll(() => placePaths(page)).toEqual([join(old, 'Alpha'), join(old, 'Beta'), join(old, 'Gamma')]);
    expect(await trackLinks(page, 'alpha')).toEqual(before);
    const [back] = await select<{ path: string }>(page, "SELECT path FROM track_versions WHERE track_id = 'alpha'");
    expect(back.path).toBe(join(old, 'Alpha', 'Alpha Song', 'Alpha Song.wav'));
  });

  it('reviews moved tracks from the status card after a check, relinks them and comes back to the tab', async () => {
    const { page, root } = await start('review');
    const music = join(root, 'Music');
    await addPlace(page, 'music', music);
    await addTrack(page, 'night', 'Night Drive', join(music, 'Night Drive'));
    mkdirSync(join(music, 'Album'));
    renameSync(join(music, 'Night Drive'), join(music, 'Album', 'Night Drive'));
    const tab = await openFilesTab(page);
    await expect.poll(() => trackLinks(page, 'night'), { timeout: 20_000 }).toEqual({ folder_path: join(music, 'Night Drive'), files_state: 'moved' });
    await tab.getByRole('button', { name: 'Check folders now' }).click();
    await expect.poll(() => tab.locator('.folders-footer-status').textContent(), { timeout: 20_000 }).toBe('Checked just now.');
    await expect.poll(() => cardTitle(page), { timeout: 20_000 }).toBe('Found the new folders of 1 track.');
    await screenshotsAtBothSizes(page, 'files-tab-found');

    const review = tab.getByRole('button', { name: 'Review…' });
    await review.focus();
    await review.press('Enter');
    const dialog = page.getByRole('dialog', { name: 'Moved folders' });
    await dialog.getByRole('tab', { name: /Found/ }).waitFor();
    await dialog.getByRole('button', { name: /^Relink/ }).click();
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(() => trackLinks(page, 'night')).toEqual({ folder_path: join(music, 'Album', 'Night Drive'), files_state: 'ok' });
    await expect.poll(() => cardTitle(page)).toBe('All 1 track has its files.');
    expect(await page.locator('.settings-card').count()).toBe(1);
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest('.settings-card') !== null)).toBe(true);
  });

  it('lists a new folder newer than its music folder, and not one older', async () => {
    const { page, root } = await start('new');
    const music = join(root, 'Music');
    await addPlace(page, 'music', music, '2024-06-01 00:00:00');
    await addTrack(page, 'known', 'Known Song', join(music, 'Known Song'));
    for (const title of ['Old Idea', 'Fresh Idea']) {
      mkdirSync(join(music, title), { recursive: true });
      writeTone(join(music, title, `${title}.wav`), sineSource(500 + title.length, 1));
    }
    const before = new Date('2023-03-01T00:00:00Z');
    utimesSync(join(music, 'Old Idea', 'Old Idea.wav'), before, before);
    const tab = await openFilesTab(page);
    await tab.getByRole('button', { name: 'Check folders now' }).click();
    const section = tab.getByRole('region', { name: 'New in your music folders' });
    await expect.poll(() => section.count(), { timeout: 20_000 }).toBe(1);
    expect(await section.textContent()).toContain('2 folders have audio but no track in your catalog.');
    await section.getByRole('button', { name: 'Show the newest 1' }).click();
    expect(await section.locator('.folders-new-row').allTextContents()).toEqual([expect.stringContaining('Fresh Idea')]);
    await section.getByRole('button', { name: 'Hide Fresh Idea' }).click();
    await expect.poll(async () => (await select(page, 'SELECT path FROM folder_inbox')).length).toBe(1);
    await expect.poll(() => section.locator('.folders-new-row').count()).toBe(0);
  });

  it('shows a folder on a drive that was unmounted under the drive’s name, not connected, its tracks offline and not moved', async () => {
    const { page } = await start('drive');
    const drive = mountStage(true);
    const music = join(drive, 'Music');
    await addTrack(page, 'stage', 'Stage Song', join(music, 'Stage Song'));
    const tab = await openFilesTab(page);
    pickNext(music);
    // With no music folder yet the status card offers the same button as the list.
    await tab.getByRole('button', { name: 'Add folder…' }).first().click();
    await expect.poll(() => select(page, 'SELECT volume_uuid, volume_name, volume_root FROM places')).toEqual([{ volume_uuid: '5E1F-0A2B', volume_name: 'Stage', volume_root: drive }]);
    await page.locator('.fscan-dialog').waitFor();
    await page.keyboard.press('Escape');
    const row = tab.locator('.folders-row');
    await expect.poll(() => row.getAttribute('class')).toContain('is-here');
    expect(await row.locator('.folders-row-trail').textContent()).toBe('Stage › Music');

    mountStage(false);
    await tab.getByRole('button', { name: 'Check folders now' }).click();
    await expect.poll(() => row.getAttribute('class'), { timeout: 20_000 }).toContain('is-off');
    expect(await row.locator('.folders-row-hint').allTextContents()).toEqual(['Drive not connected.', 'Connect “Stage” to check it.']);
    expect(await row.locator('.folders-row-trail').textContent()).toBe('Stage › Music');
    await expect.poll(() => trackLinks(page, 'stage'), { timeout: 20_000 }).toEqual({ folder_path: join(music, 'Stage Song'), files_state: 'offline' });
    await expect.poll(() => cardTitle(page)).toBe('“Stage” is not connected.');
    expect(await placePaths(page)).toEqual([music]);
    expect(await page.getByRole('region', { name: 'Moved folders' }).count()).toBe(0);
    await screenshotsAtBothSizes(page, 'files-tab-drive-off');
  });
});
