// Moved folders in the main window: folders moved and renamed on a real disk
// are found from the bar over the Library, reviewed, relinked and undone.
import { mkdirSync, mkdtempSync, renameSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { hostSuite } from './support/hostSuite';
import { select, sql, sqlText as text } from './support/catalogSql';

const shots = join(process.cwd(), 'build', 'e2e-screens');

const music = mkdtempSync(join(tmpdir(), 'quillmar-moved-e2e-'));
const suite = hostSuite('.pq-sidebar', { env: { QUILLMAR_TEST_DIALOG_PATH: music }, usageDeclined: true });
let page: Page;

const linksOf = async (id: string) => {
  const [track] = await select<{ folder_path: string; files_state: string }>(page, `SELECT folder_path, files_state FROM tracks WHERE id = ${text(id)}`);
  const rows = await select<{ path: string }>(page, `SELECT path FROM track_versions WHERE track_id = ${text(id)} ORDER BY sort_order`);
  return { folder: track.folder_path, state: track.files_state, paths: rows.map((row) => row.path) };
};

/** A track linked to a folder of tones, written into the catalogue. */
async function addTrack(id: string, title: string, folder: string, names: string[]): Promise<void> {
  mkdirSync(folder, { recursive: true });
  await sql(page, `INSERT INTO tracks (id, title, list_id, folder_path, files_state) VALUES (${text(id)}, ${text(title)}, 'stocks', ${text(folder)}, 'ok')`);
  for (const [i, name] of names.entries()) {
    const path = join(folder, name);
    writeTone(path, sineSource(300 + 40 * i + title.length, 1 + i));
    await sql(
      page,
      'INSERT INTO track_versions (id, track_id, label, file, sort_order, kind, path, size) ' +
        `VALUES (${text(`${id}-${i}`)}, ${text(id)}, ${text(name)}, ${text(name)}, ${i}, 'version', ${text(path)}, ${statSync(path).size})`,
    );
  }
}

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  page = await suite.seededWindow([`INSERT INTO places (id, path, sort_order) VALUES ('p', ${text(music)}, 0)`]);
  await addTrack('night', 'Night Drive', join(music, 'Night Drive'), ['Night Drive Full.wav', 'Night Drive 30s.wav']);
  await addTrack('sun', 'Sunrise', join(music, '07 Sunrise'), ['Sunrise Full.wav']);
  await addTrack('lost', 'Lost Song', join(music, 'Lost Song'), ['Lost Song.wav']);
  mkdirSync(join(music, 'Album'));
  renameSync(join(music, 'Night Drive'), join(music, 'Album', 'Night Drive'));
  renameSync(join(music, '07 Sunrise'), join(music, '08 Sunrise'));
  rmSync(join(music, 'Lost Song'), { recursive: true });
  await page.reload();
  await page.locator('.pq-sidebar').waitFor();
}, 120_000);

afterAll(() => {
  rmSync(music, { recursive: true, force: true });
});

describe('moved folders', () => {
  it('reviews the moves from the bar: a sure one, an unsure one that asks, a missing one that stays', async () => {
    await expect.poll(async () => (await Promise.all(['night', 'sun', 'lost'].map(linksOf))).map((links) => links.state), { timeout: 20_000 }).toEqual(['moved', 'moved', 'moved']);
    const bar = page.getByRole('region', { name: 'Moved folders' });
    await expect.poll(() => bar.textContent(), { timeout: 20_000 }).toContain('Found the new folders of 2 tracks.');
    await bar.getByRole('button', { name: 'Review' }).click();
    const dialog = page.getByRole('dialog', { name: 'Moved folders' });
    await dialog.getByRole('tab', { name: /Found/ }).waitFor();
    expect(await dialog.getByRole('tab').allTextContents()).toEqual(['Found 1', 'Check 1', 'Not found 1']);
    expect(await dialog.textContent()).toContain('Night Drive');
    for (const [width, height] of [[1440, 900], [1040, 640]]) {
      await page.setViewportSize({ width, height });
      await page.screenshot({ path: join(shots, `moved-folders-${width}.png`) });
    }

    const relink = dialog.getByRole('button', { name: /^Relink/ });
    expect(await relink.textContent()).toBe('Relink 1 track');
    await dialog.getByRole('tab', { name: /Check/ }).focus();
    await page.keyboard.press('ArrowRight');
    expect(await dialog.getByRole('tab', { name: /Not found/ }).getAttribute('aria-selected')).toBe('true');
    expect(await dialog.textContent()).toContain('Nothing found on your drives.');
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowRight');
    const sure = dialog.getByRole('radiogroup', { name: 'Folder for Sunrise' });
    expect(await dialog.textContent()).toContain('The folder has a new number.');
    await sure.getByRole('radio').first().check();
    expect(await relink.textContent()).toBe('Relink 2 tracks');
    await relink.click();
    await dialog.waitFor({ state: 'detached' });

    await expect.poll(() => linksOf('night'), { timeout: 10_000 }).toEqual({
      folder: join(music, 'Album', 'Night Drive'),
      state: 'ok',
      paths: [join(music, 'Album', 'Night Drive', 'Night Drive Full.wav'), join(music, 'Album', 'Night Drive', 'Night Drive 30s.wav')],
    });
    expect(await linksOf('sun')).toEqual({ folder: join(music, '08 Sunrise'), state: 'ok', paths: [join(music, '08 Sunrise', 'Sunrise Full.wav')] });
    expect(await linksOf('lost')).toEqual({ folder: join(music, 'Lost Song'), state: 'moved', paths: [join(music, 'Lost Song', 'Lost Song.wav')] });

    const card = page.locator('.undo-card');
    await expect.poll(() => card.locator('.undo-card-message').textContent(), { timeout: 10_000 }).toBe('Relinked 2 tracks');
    await card.locator('.undo-card-button').click();
    await expect.poll(() => linksOf('night'), { timeout: 10_000 }).toEqual({
      folder: join(music, 'Night Drive'),
      state: 'moved',
      paths: [join(music, 'Night Drive', 'Night Drive Full.wav'), join(music, 'Night Drive', 'Night Drive 30s.wav')],
    });
    expect((await linksOf('sun')).folder).toBe(join(music, '07 Sunrise'));
  });
});
