// Moved folders in the desktop shell: the bar over the Library offers its
// review, and the relink window is worked by the keyboard alone, its focus
// never leaving it, until the chosen tracks are relinked.
import { mkdirSync, mkdtempSync, renameSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call, catalogSql } from './support/pageBridge';

const TAB = '\uE004';
const SHIFT = '\uE008';
const ENTER = '\uE007';
const UP = '\uE013';
const RIGHT = '\uE014';

let app: DesktopApp;
let music: string;

const quoted = (value: string) => `'${value.replaceAll("'", "''")}'`;

/** A track linked to a folder holding one tone. */
async function addTrack(id: string, title: string, folder: string): Promise<void> {
  mkdirSync(folder, { recursive: true });
  const path = join(folder, `${title} Full.wav`);
  writeTone(path, sineSource(300 + title.length * 30, 1));
  await catalogSql(app.main, `INSERT INTO tracks (id, title, list_id, folder_path, files_state) VALUES (${quoted(id)}, ${quoted(title)}, 'stocks', ${quoted(folder)}, 'ok')`);
  await catalogSql(
    app.main,
    'INSERT INTO track_versions (id, track_id, label, file, sort_order, kind, path, size) ' +
      `VALUES (${quoted(`${id}-v`)}, ${quoted(id)}, ${quoted(title)}, ${quoted(`${title} Full.wav`)}, 0, 'version', ${quoted(path)}, ${statSync(path).size})`,
  );
}

const folderOf = async (id: string) =>
  (await catalogSql<{ folder_path: string; files_state: string }>(app.main, `SELECT folder_path, files_state FROM tracks WHERE id = ${quoted(id)}`))[0];

/** What has focus: its role, its text and whether it lies inside the relink window. */
const focused = () =>
  app.main.execute<{ inside: boolean; role: string; text: string }>(`const element = document.activeElement;
    return { inside: !!element?.closest('.relink-dialog'), role: element?.getAttribute('role') ?? element?.getAttribute('type') ?? element?.tagName.toLowerCase() ?? '', text: element?.textContent?.trim() ?? '' };`);

/** Presses `keys` until focus is on what `wanted` accepts, checking after each press that focus stayed in the window. */
async function tabTo(wanted: (at: { role: string; text: string }) => boolean, keys: string | string[] = TAB): Promise<void> {
  for (let press = 0; press < 20; press++) {
    await app.main.pressKeys(keys);
    const at = await focused();
    expect(at.inside).toBe(true);
    if (wanted(at)) return;
  }
  throw new Error('focus never reached the control');
}

beforeAll(async () => {
  music = mkdtempSync(join(tmpdir(), 'quillmar-moved-desktop-'));
  app = await startDesktopApp();
  // Answered, so that the consent question does not open over the Library.
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await catalogSql(app.main, `INSERT INTO places (id, path, sort_order) VALUES ('p', ${quoted(music)}, 0)`);
  await addTrack('night', 'Night Drive', join(music, 'Night Drive'));
  await addTrack('sun', 'Sunrise', join(music, '07 Sunrise'));
  mkdirSync(join(music, 'Album'));
  renameSync(join(music, 'Night Drive'), join(music, 'Album', 'Night Drive'));
  renameSync(join(music, '07 Sunrise'), join(music, '08 Sunrise'));
  await app.main.refresh();
  await until('the catalogue to load', () => app.main.execute<boolean>(`return document.querySelector('.pq-main[aria-busy="false"]') !== null;`), 30000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
  rmSync(music, { recursive: true, force: true });
});

describe('moved folders in the desktop shell', () => {
  it('reviews from the bar and relinks by the keyboard alone, focus kept inside the window', async () => {
    const barReview = `return [...document.querySelectorAll('.moved-bar button')].find((button) => button.textContent === 'Review') ?? null;`;
    await until('the bar to offer its review', async () => (await app.main.execute(barReview)) !== null, 30000);
    expect(await app.main.execute<string>(`return document.querySelector('.moved-bar-main').textContent;`)).toBe('Found the new folders of 2 tracks.');
    await app.main.execute(`(${`() => { ${barReview} }`})().focus();`);
    await app.main.pressKeys(ENTER);
    await until('the found folders', () => app.main.execute<boolean>(`return document.querySelector('.relink-dialog [role="tab"]') !== null;`), 30000);
    // The window takes focus when it opens.
    await until('focus in the window', async () => (await focused()).inside, 10000);
    await saveScreenshot(app.main, 'moved-folders-review');
    // Into the tabs, over to "Check", on to the unsure track's choice ("Skip this track" at first), and up to its folder.
    await tabTo((at) => at.role === 'tab');
    await tabTo((at) => at.role === 'tab' && at.text.startsWith('Check'), RIGHT);
    await tabTo((at) => at.role === 'radio');
    await app.main.pressKeys(UP);
    await until('the pick to count', () => app.main.execute<boolean>(`return [...document.querySelectorAll('.relink-dialog button')].some((button) => button.textContent === 'Relink 2 tracks');`), 10000);

    // Round the window and back, both ways (Shift+Tab comes without its key name in WebKitGTK): focus never reaches the Library behind it.
    for (let press = 0; press < 12; press++) {
      await app.main.pressKeys(press % 3 === 2 ? [SHIFT, TAB] : TAB);
      expect((await focused()).inside).toBe(true);
    }
    await saveScreenshot(app.main, 'moved-folders-keyboard-1440');
    await app.main.setWindowRect({ width: 1040, height: 640 });
    await until('the smaller window', async () => (await app.main.execute<number>('return window.innerWidth;')) <= 1040, 10000);
    await saveScreenshot(app.main, 'moved-folders-keyboard-1040');
    await app.main.setWindowRect({ width: 1440, height: 900 });
    expect((await focused()).inside).toBe(true);
    await tabTo((at) => at.text === 'Relink 2 tracks');
    await app.main.pressKeys(ENTER);
    await until('the window to close', () => app.main.execute<boolean>(`return document.querySelector('.relink-dialog') === null;`), 15000);

    await until('the tracks relinked', async () => (await folderOf('night')).files_state === 'ok' && (await folderOf('sun')).files_state === 'ok', 15000);
    expect(await folderOf('night')).toEqual({ folder_path: join(music, 'Album', 'Night Drive'), files_state: 'ok' });
    expect(await folderOf('sun')).toEqual({ folder_path: join(music, '08 Sunrise'), files_state: 'ok' });
    const paths = await catalogSql<{ path: string }>(app.main, "SELECT path FROM track_versions WHERE track_id IN ('night', 'sun') ORDER BY track_id");
    expect(paths.map((row) => row.path)).toEqual([join(music, 'Album', 'Night Drive', 'Night Drive Full.wav'), join(music, '08 Sunrise', 'Sunrise Full.wav')]);
  });
});
