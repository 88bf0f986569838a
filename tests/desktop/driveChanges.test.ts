// The open track card follows its drive in the desktop shell: the drive of
// the music folder is unplugged, plugged back and comes back under another
// name, each told by the volume event, through the program's test mounts.
import { mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync, statSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call, catalogSql } from './support/pageBridge';

const UUID = '5E1F-0A2B';
const work = mkdtempSync(join(tmpdir(), 'quillmar-drive-desktop-'));
const mounts = join(work, 'mounts');
const drives = join(mounts, 'drives');
// Where the drive's files wait while it is unplugged.
const shelf = join(work, 'shelf');
const systemMounts = readFileSync('/proc/self/mountinfo', 'utf8');
let app: DesktopApp;

const quoted = (value: string) => `'${value.replaceAll("'", "''")}'`;

/** The host's mount facts: the system's table, and the drive mounted as `name` (with that label) or not at all. */
function mountDrive(name: string | null): void {
  let line = '';
  rmSync(join(mounts, 'disk', 'by-label'), { recursive: true, force: true });
  mkdirSync(join(mounts, 'disk', 'by-label'), { recursive: true });
  if (name !== null) {
    const drive = join(drives, name);
    renameSync(shelf, drive);
    const { dev } = statSync(drive);
    // The kernel's device number split as its table writes it.
    const major = Math.floor(dev / 256) % 4096;
    const minor = (dev % 256) + Math.floor(dev / 1048576) * 256;
    line = `900 1 ${major}:${minor} / ${drive} rw,nosuid,nodev - fuseblk ${join(mounts, 'dev', 'drive')} rw\n`;
    symlinkSync(join(mounts, 'dev', 'drive'), join(mounts, 'disk', 'by-label', name));
  }
  writeFileSync(join(mounts, 'mountinfo'), systemMounts + line);
}

/** Takes the drive mounted as `name` away. */
function unplug(name: string): void {
  renameSync(join(drives, name), shelf);
  mountDrive(null);
}

/** What the host says when a drive comes or goes. */
const volumesChanged = async () => expect(await call(app.main, 'plugin:event|emit', { event: 'volumes-changed', payload: null })).toMatchObject({ ok: null });

const zoneText = () => app.main.execute<string>(`return document.querySelector('.track-card .files-zone')?.textContent ?? '';`);
const topTrail = () => app.main.execute<string>(`return document.querySelector('.track-card .files-top .files-trail')?.title ?? '';`);
const warnings = () => app.main.execute<string[]>(`return [...document.querySelectorAll('.track-card .files-warning')].map((warning) => warning.textContent);`);
const removeButtons = () => app.main.execute<number>(`return document.querySelectorAll('.track-card .files-warning button[aria-label^="Remove"]').length;`);
const trackRow = async () =>
  (await catalogSql<{ folder_path: string; files_state: string }>(app.main, "SELECT folder_path, files_state FROM tracks WHERE id = 'night'"))[0];

/** The Files zone in view, pictured for a person to look at. */
async function pictureZone(name: string): Promise<void> {
  await app.main.execute(`document.querySelector('.track-card .files-zone').scrollIntoView({ block: 'center' });`);
  await saveScreenshot(app.main, name);
}

/** Waits until the card shows the track's files in place with no warning, its folder under `drive`. */
async function untilInPlace(drive: string): Promise<void> {
  await until(`the card in place on “${drive}”`, async () => (await warnings()).length === 0 && (await topTrail()) === `${drive} › Music` && (await zoneText()).includes('All 1'), 30000);
}

beforeAll(async () => {
  mkdirSync(join(mounts, 'dev'), { recursive: true });
  writeFileSync(join(mounts, 'dev', 'drive'), '');
  mkdirSync(join(mounts, 'disk', 'by-uuid'), { recursive: true });
  symlinkSync(join(mounts, 'dev', 'drive'), join(mounts, 'disk', 'by-uuid', UUID));
  mkdirSync(drives, { recursive: true });
  const folder = join(shelf, 'Music', 'Night Drive');
  mkdirSync(folder, { recursive: true });
  writeTone(join(folder, 'Night Drive.wav'), sineSource(440, 1));
  writeTone(join(folder, 'Night Drive 30s.wav'), sineSource(330, 1));
  mountDrive('Stage');

  app = await startDesktopApp({ env: { QUILLMAR_TEST_MOUNTS: mounts } });
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  const drive = join(drives, 'Stage');
  const music = join(drive, 'Music');
  const linked = join(music, 'Night Drive');
  await catalogSql(app.main, `INSERT INTO places (id, path, volume_uuid, volume_name, volume_root, sort_order) VALUES ('p', ${quoted(music)}, '${UUID}', 'Stage', ${quoted(drive)}, 0)`);
  await catalogSql(app.main, `INSERT INTO tracks (id, title, list_id, folder_path, files_state) VALUES ('night', 'Night Drive', 'stocks', ${quoted(linked)}, 'ok')`);
  for (const [id, file] of [['v1', 'Night Drive.wav'], ['v2', 'Night Drive 30s.wav']]) {
    const path = join(linked, file);
    await catalogSql(
      app.main,
      `INSERT INTO track_versions (id, track_id, label, file, sort_order, kind, path, size) VALUES ('${id}', 'night', NULL, ${quoted(file)}, 0, 'version', ${quoted(path)}, ${statSync(path).size})`,
    );
  }
  await app.main.refresh();
  await until('the catalogue to load', () => app.main.execute<boolean>(`return document.querySelector('.pq-main[aria-busy="false"]') !== null;`), 30000);
  await app.main.execute(`document.querySelector('.track-row[data-track-id="night"]').click();`);
  await until('the card', () => app.main.execute<boolean>(`return document.querySelector('.track-card[data-track="night"] .files-zone') !== null;`), 15000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
  rmSync(work, { recursive: true, force: true });
});

describe('the open card and its drive', () => {
  it('follows the drive unplugged, plugged back and renamed, without another track picked', async () => {
    await untilInPlace('Stage');
    // The watch's first check and the re-read after it are done: it hears the volume events from now on.
    await until('the first check', async () => (await catalogSql(app.main, "SELECT value FROM app_state WHERE key = 'track_rule_read'")).length === 1, 30000);

    unplug('Stage');
    await volumesChanged();
    await until('the track offline', async () => (await trackRow()).files_state === 'offline', 30000);
    await until('the card to say the drive is not connected', async () => (await warnings()).join(' ').includes('Connect “Stage” to see the versions.'), 15000);
    expect(await removeButtons()).toBe(0);
    await pictureZone('card-drive-unplugged');

    mountDrive('Stage');
    await volumesChanged();
    await until('the track ok', async () => (await trackRow()).files_state === 'ok', 30000);
    await untilInPlace('Stage');

    // The same drive comes back under another name: its music folder and the track follow it.
    unplug('Stage');
    mountDrive('Show');
    await volumesChanged();
    const renamed = join(drives, 'Show', 'Music', 'Night Drive');
    await until('the track on the renamed drive', async () => (await trackRow()).folder_path === renamed, 30000);
    expect(await trackRow()).toEqual({ folder_path: renamed, files_state: 'ok' });
    expect(await catalogSql(app.main, 'SELECT path, volume_name, volume_root FROM places')).toEqual([
      { path: join(drives, 'Show', 'Music'), volume_name: 'Show', volume_root: join(drives, 'Show') },
    ]);
    await untilInPlace('Show');
    expect(await removeButtons()).toBe(0);
    await pictureZone('card-drive-renamed');
  });
});
