// The track card in the desktop shell: it opens from the Library, a title
// typed into it saves and undoes, the tag line's copy reaches the X
// clipboard that other programs read, a version row of the Files zone plays
// its file through WebKitGTK's GStreamer media and its scrubber seeks it,
// and at the smallest window a long version name is cut in the middle.
import { mkdirSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call } from './support/pageBridge';
import { clipboardText } from './support/x11Clipboard';

let app: DesktopApp;
let work = '';
const CONTROL = '\uE009';
const ENTER = '\uE007';
const DB = 'sqlite:pemdro-tracks.db';
const LONG_LABEL = 'Extended cinematic version with strings, piano and a long quiet ending for trailers';

const quoted = (text: string) => `'${text.replaceAll("'", "''")}'`;

async function sql(query: string): Promise<void> {
  expect(await call(app.main, 'plugin:sql|execute', { db: DB, query, values: [] })).toMatchObject({ ok: expect.anything() });
}

/** Where the media element that plays last is now, in seconds; 0 before any plays. */
const playedTime = () => app.main.execute<number>('return window.__playedMedia?.at(-1)?.currentTime ?? 0;');

const versionRow = (label: string) => `document.querySelector('.track-card .files-row-button[aria-label^="Play ${label}"]')`;

async function titleStored(): Promise<string> {
  const answer = (await call(app.main, 'plugin:sql|select', { db: DB, query: "SELECT title FROM tracks WHERE id = 't1'", values: [] })) as { ok: Array<{ title: string }> };
  return answer.ok[0].title;
}

beforeAll(async () => {
  app = await startDesktopApp();
  work = mkdtempSync(join(app.driver.home.home, 'quillmar-card-'));
  const folder = join(work, 'Night Drive');
  const main = join(folder, 'Night Drive.wav');
  const long = join(folder, 'Night Drive Extended.wav');
  mkdirSync(folder);
  writeTone(main, sineSource(440, 30));
  writeTone(long, sineSource(550, 20));
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await sql("INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p1', 'AudioJungle', 'AJ', 1, 'default-group'), ('p2', 'Pond5', 'P5', 2, 'default-group')");
  await sql("INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p1', 1), ('stocks', 'p2', 2)");
  await sql("INSERT INTO tracks (id, title, list_id, stage, catalog_no, genre, mood) VALUES ('t1', 'Rain', 'stocks', 'catalog', 'PQ1', 'Hip-Hop / Rap', 'Calm')");
  await sql("INSERT INTO tags (id, name) VALUES ('g1', 'piano')");
  await sql("INSERT INTO track_tags (track_id, tag_id) VALUES ('t1', 'g1')");
  // Sizes as on disk, so that the files check at start finds the rows as they are and keeps their labels.
  await sql(`INSERT INTO tracks (id, title, list_id, stage, folder_path, durations) VALUES ('t2', 'Night Drive', 'stocks', 'catalog', ${quoted(folder)}, '0:30, 0:20')`);
  await sql(
    `INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path, size) VALUES ` +
      `('v1', 't2', 'Main', '0:30', 0, 'Night Drive.wav', 'version', ${quoted(main)}, ${statSync(main).size}), ` +
      `('v2', 't2', ${quoted(LONG_LABEL)}, '0:20', 1, 'Night Drive Extended.wav', 'version', ${quoted(long)}, ${statSync(long).size})`,
  );
  await app.main.refresh();
  await until('the catalogue to load', () => app.main.execute<boolean>(`return document.querySelector('.track-row[data-track-id="t1"]') !== null;`), 30000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

describe('the track card in the desktop shell', () => {
  it('opens from the Library, saves a typed title and undoes it', async () => {
    await app.main.execute(`document.querySelector('.track-row[data-track-id="t1"]').click();`);
    await until('the card', () => app.main.execute<boolean>(`return document.querySelector('.track-card[data-track="t1"] .card-title-button') !== null;`), 10000);
    await saveScreenshot(app.main, 'track-card');
    await app.main.execute(`document.querySelector('.card-title-button').click();`);
    await until('the title input', () => app.main.execute<boolean>(`return document.activeElement?.classList.contains('card-title-input') ?? false;`), 5000);
    await app.main.pressKeys([CONTROL, 'a'], 'S', 'n', 'o', 'w', ENTER);
    await until('the title saved', async () => (await titleStored()) === 'Snow', 10000);
    await app.main.execute(`document.activeElement?.blur();`);
    await app.main.pressKeys([CONTROL, 'z']);
    await until('the title undone', async () => (await titleStored()) === 'Rain', 10000);
    await until('the card to show it', () => app.main.execute<boolean>(`return document.querySelector('.card-title-button')?.textContent === 'Rain';`), 10000);
  });

  it('copies the tag line to the clipboard other programs read', async () => {
    await app.main.execute(`document.querySelector('.card-tagline-box .card-corner-copy').click();`);
    await until('the copy', () => app.main.execute<boolean>(`return /copied/.test(document.querySelector('.pq-flash')?.textContent ?? '');`), 5000);
    expect(clipboardText(app.driver.display, work)).toBe('hip-hop, rap, calm, piano');
  });

  it('plays a version from its row and seeks it with the row’s scrubber', async () => {
    await app.main.execute(`document.querySelector('.track-row[data-track-id="t2"]').click();`);
    await until('the version rows', () => app.main.execute<boolean>(`return ${versionRow('Main')} !== null;`), 10000);
    // Keeps the media elements the player starts, to read where they are.
    await app.main.execute(
      `const play = HTMLMediaElement.prototype.play;
      window.__playedMedia = [];
      HTMLMediaElement.prototype.play = function (...args) { window.__playedMedia.push(this); return play.apply(this, args); };`,
    );
    await app.main.execute(`${versionRow('Main')}.click();`);
    // The first file opens GStreamer's pipeline, slow on a busy machine.
    await until('the version to play', async () => (await playedTime()) > 0.5, 20000);
    await until('the row to show it plays', () => app.main.execute<boolean>(`return ${versionRow('Main')}.closest('.files-row').classList.contains('is-playing');`), 5000);

    const slider = await app.main.execute<{ x: number; y: number; width: number; height: number; label: string }>(
      `const slider = document.querySelector('.track-card .files-row.is-mine [role="slider"]');
      slider.scrollIntoView({ block: 'center' });
      const box = slider.getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height, label: slider.getAttribute('aria-label') };`,
    );
    expect(slider.label).toBe('Seek in Main');
    expect(await playedTime()).toBeLessThan(15);
    await app.main.clickMouse({ x: slider.x + slider.width * 0.75, y: slider.y + slider.height / 2 });
    await until('the seek to three quarters', async () => (await playedTime()) > 20, 10000);
    await until('the file to go on playing from there', async () => (await playedTime()) > 21.5, 10000);
    await app.main.execute(`document.querySelector('.track-card [data-zone="files"]').scrollIntoView({ block: 'start' });`);
    await saveScreenshot(app.main, 'card-files-zone-1440x900');
  });

  it('cuts a long version name in the middle at the smallest window', async () => {
    await app.main.setWindowRect({ width: 1040, height: 640 });
    await until('the smaller window', () => app.main.execute<boolean>('return window.innerWidth <= 1040;'), 5000);
    const cut = async () =>
      app.main.execute<string>(
        `const name = ${versionRow('Extended')}.querySelector('.files-row-name');
        name.scrollIntoView({ block: 'center' });
        return name.textContent;`,
      );
    await until('the name to be cut', async () => (await cut()).includes('…'), 5000);
    const [head, tail] = (await cut()).split('…');
    expect(LONG_LABEL.startsWith(head)).toBe(true);
    expect(LONG_LABEL.endsWith(tail)).toBe(true);
    // The end keeps the larger share of what is shown.
    expect(tail.length).toBe(Math.ceil(0.55 * (head.length + tail.length)));
    await app.main.execute(`document.querySelector('.track-card [data-zone="files"]').scrollIntoView({ block: 'start' });`);
    await saveScreenshot(app.main, 'card-files-zone-1040x640');
    await app.main.setWindowRect({ width: 1440, height: 900 });
  });
});
