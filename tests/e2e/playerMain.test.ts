// The player in the program's own main window: a track of the catalogue
// whose version is a real generated file plays from its Library row, seeks
// on the waveform and pauses; the undo card stands above its bar.
import { mkdtempSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { hostSuite } from './support/hostSuite';

const suite = hostSuite('.pq-main[aria-busy="false"]', { usageDeclined: true });
let page: Page;
let folder = '';

beforeAll(async () => {
  folder = mkdtempSync(join(suite.app.home, 'quillmar-player-main-'));
  const path = join(folder, 'Night Drive.wav');
  writeTone(path, sineSource(440, 10));
  page = await suite.seededWindow([
    "INSERT INTO tracks (id, title, list_id, stage, durations) VALUES ('t1', 'Night Drive', 'stocks', 'catalog', '0:10')",
    `INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path) VALUES ('v1', 't1', 'Main', '0:10', 0, 'Night Drive.wav', 'version', '${path.replaceAll("'", "''")}')`,
  ]);
}, 120_000);

afterAll(() => {
  if (folder) rmSync(folder, { recursive: true, force: true });
});

const position = async () => Number(await page.getByRole('slider', { name: 'Position' }).getAttribute('aria-valuenow'));

describe('the player in the main window', () => {
  it('plays a track from its row, seeks on the waveform and pauses', async () => {
    await page.locator('.track-row[data-track-id="t1"]').focus();
    await page.keyboard.press('Space');
    await page.getByRole('region', { name: 'Player' }).waitFor();
    await expect.poll(position, { timeout: 15_000 }).toBeGreaterThanOrEqual(1);
    expect(await page.locator('body').getAttribute('class')).toContain('has-player');
    expect(await page.locator('.ply-title').textContent()).toBe('Night Drive');

    const wave = page.getByRole('slider', { name: 'Position' });
    const box = (await wave.boundingBox())!;
    await page.mouse.click(box.x + box.width * 0.7, box.y + box.height / 2);
    await expect.poll(position, { timeout: 5000 }).toBeGreaterThanOrEqual(7);

    await page.getByRole('button', { name: 'Pause Night Drive, Main' }).click();
    const paused = await position();
    await page.waitForTimeout(1200);
    expect(await position()).toBe(paused);
    await page.screenshot({ path: join(import.meta.dirname, '../../build/e2e-screens/player-main-1440x900.png') });
  });

  it('shows the undo card on a surface of its own, above the player bar', async () => {
    await page.locator('.track-row[data-track-id="t1"]').click({ button: 'right' });
    await page.getByRole('menuitem', { name: /^Duplicate/ }).click();
    const card = page.locator('.undo-card');
    await card.waitFor();
    await page.keyboard.press('Escape');
    const [cardBox, barBox] = [(await card.boundingBox())!, (await page.getByRole('region', { name: 'Player' }).boundingBox())!];
    expect(cardBox.y + cardBox.height).toBeLessThanOrEqual(barBox.y);
    expect(await card.evaluate((element) => getComputedStyle(element).backgroundColor)).not.toBe('rgba(0, 0, 0, 0)');
    await page.screenshot({ path: join(import.meta.dirname, '../../build/e2e-screens/player-main-undo-1440x900.png') });
    await card.locator('.undo-card-button').click();
    await expect.poll(() => page.locator('.track-row').count()).toBe(1);
  });
});
