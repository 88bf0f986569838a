// The main window keeps its tracks' file links true to real folders: a
// renamed folder marks the track moved, putting it back makes it ok, and a
// new file of the track is linked with one undoable notice.
import { mkdirSync, mkdtempSync, renameSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { hostSuite } from './support/hostSuite';
import { select, sqlText as text } from './support/catalogSql';

const suite = hostSuite('.pq-sidebar', { usageDeclined: true });
const music = mkdtempSync(join(tmpdir(), 'quillmar-watch-e2e-'));
const folder = join(music, 'Night Drive');
let page: Page;

const state = async () => (await select<{ files_state: string }>(page, "SELECT files_state FROM tracks WHERE id = 't'"))[0].files_state;
const files = async () => (await select<{ file: string }>(page, "SELECT file FROM track_versions WHERE track_id = 't' ORDER BY sort_order")).map((row) => row.file);

async function reopen(): Promise<void> {
  await page.reload();
  await page.locator('.pq-sidebar').waitFor();
}

beforeAll(async () => {
  mkdirSync(folder);
  writeTone(join(folder, 'Night Drive.wav'), sineSource(440, 2));
  const size = statSync(join(folder, 'Night Drive.wav')).size;
  page = await suite.seededWindow([
    // The one-time re-read by the file rule is done: left to run, it could link again the file a case's undo took off.
    "INSERT OR REPLACE INTO app_state (key, value) VALUES ('track_rule_read', '1')",
    `INSERT INTO places (id, path, sort_order) VALUES ('p', ${text(music)}, 0)`,
    `INSERT INTO tracks (id, title, list_id, folder_path, files_state) VALUES ('t', 'Night Drive', 'stocks', ${text(folder)}, 'ok')`,
    `INSERT INTO track_versions (id, track_id, label, file, sort_order, kind, path, size) VALUES ('v', 't', 'Main', 'Night Drive.wav', 0, 'version', ${text(join(folder, 'Night Drive.wav'))}, ${size})`,
  ]);
}, 120_000);

afterAll(() => {
  rmSync(music, { recursive: true, force: true });
});

describe('the files watch of the main window', () => {
  it('marks a renamed folder moved, then ok once it is back', async () => {
    renameSync(folder, `${folder} (old)`);
    await reopen();
    await expect.poll(state, { timeout: 20_000 }).toBe('moved');
    renameSync(`${folder} (old)`, folder);
    await reopen();
    await expect.poll(state, { timeout: 20_000 }).toBe('ok');
  });

  it('links a new file of the track with an undo notice, and undo takes it off', async () => {
    writeTone(join(folder, 'Night Drive 30s.wav'), sineSource(330, 1));
    await reopen();
    await expect.poll(files, { timeout: 20_000 }).toEqual(['Night Drive.wav', 'Night Drive 30s.wav']);
    const card = page.locator('.undo-card');
    await expect.poll(() => card.locator('.undo-card-message').textContent(), { timeout: 10_000 }).toBe('1 new file in Night Drive');
    await card.locator('.undo-card-button').click();
    await expect.poll(files, { timeout: 10_000 }).toEqual(['Night Drive.wav']);
  });
});
