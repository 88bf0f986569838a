// The player seen from the Library: a row plays its track and marks it, and
// while that row is scrolled away the header's chip points to it and brings it
// back.
import { mkdtempSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { hostSuite } from './support/hostSuite';

const TRACKS = 80;
const PLAYABLE = 5;
const trackId = (n: number) => `t${String(n).padStart(2, '0')}`;

const suite = hostSuite('.pq-main[aria-busy="false"]', { usageDeclined: true });
let page: Page;
let folder = '';

beforeAll(async () => {
  folder = mkdtempSync(join(suite.app.home, 'quillmar-now-playing-'));
  const path = join(folder, 'Night Drive.wav');
  writeTone(path, sineSource(330, 30));
  page = await suite.seededWindow([
    ...Array.from({ length: TRACKS }, (_, n) => {
      const added = new Date(Date.UTC(2024, 0, 1) - n * 60_000).toISOString().slice(0, 19).replace('T', ' ');
      const title = n === PLAYABLE ? 'Night Drive' : `Track ${n}`;
      return `INSERT INTO tracks (id, title, list_id, stage, added_at) VALUES ('${trackId(n)}', '${title}', 'stocks', 'catalog', '${added}')`;
    }),
    `INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path) VALUES ('v1', '${trackId(PLAYABLE)}', 'Main', '0:30', 0, 'Night Drive.wav', 'version', '${path.replaceAll("'", "''")}')`,
  ]);
}, 120_000);

afterAll(() => {
  if (folder) rmSync(folder, { recursive: true, force: true });
});

const row = (n: number) => page.locator(`.track-row[data-track-id="${trackId(n)}"]`);
const chip = () => page.locator('.library-head .now-chip');

describe('the playing track in the Library', () => {
  it('a row plays its track; scrolled away, the chip points to it and brings it back', async () => {
    expect(await row(PLAYABLE - 1).locator('.row-play').count()).toBe(0);
    await row(PLAYABLE).getByRole('button', { name: 'Play Night Drive' }).click();
    await page.getByRole('region', { name: 'Player' }).waitFor();
    await expect.poll(() => row(PLAYABLE).getAttribute('class')).toContain('is-now');
    await row(PLAYABLE).getByRole('button', { name: 'Pause Night Drive' }).waitFor();
    expect(await row(PLAYABLE).locator('.t-now').count()).toBe(1);
    // The row is in view: no chip, and a click on the row's button pauses without opening it.
    expect(await chip().count()).toBe(0);

    await page.locator('.track-list').evaluate((list) => {
      list.scrollTop = list.scrollHeight;
    });
    await page.getByRole('button', { name: 'Show the playing track, Night Drive, above' }).waitFor();
    expect(await chip().textContent()).toBe('↑Playing:Night Drive');
    expect(await chip().getAttribute('data-tip')).toBe('Playing: Night Drive\nClick to show it in the list.');
    const sortRight = (await page.locator('.library-head .head-sort').boundingBox())!;
    const chipBox = (await chip().boundingBox())!;
    expect(chipBox.x - (sortRight.x + sortRight.width)).toBeCloseTo(12, 0);
    await page.screenshot({ path: join(import.meta.dirname, '../../build/e2e-screens/library-now-chip-1440.png') });

    await chip().click();
    await expect.poll(() => chip().count()).toBe(0);
    const list = (await page.locator('.track-list').boundingBox())!;
    const shown = (await row(PLAYABLE).boundingBox())!;
    expect(shown.y).toBeGreaterThanOrEqual(list.y);
    expect(shown.y + shown.height).toBeLessThanOrEqual(list.y + list.height);

    await row(PLAYABLE).getByRole('button', { name: 'Pause Night Drive' }).click();
    await row(PLAYABLE).getByRole('button', { name: 'Play Night Drive' }).waitFor();
    expect(await row(PLAYABLE).getAttribute('aria-current')).toBeNull();
  });

  it('in a narrow window the chip drops its word, then its title', async () => {
    await row(PLAYABLE).getByRole('button', { name: 'Play Night Drive' }).click();
    await row(PLAYABLE).getByRole('button', { name: 'Pause Night Drive' }).waitFor();
    await page.setViewportSize({ width: 1040, height: 640 });
    await page.locator('.track-list').evaluate((list) => {
      list.scrollTop = list.scrollHeight;
    });
    await chip().waitFor();
    const room = await page.evaluate(() => {
      const cell = document.querySelector('.library-head .col-title')!.getBoundingClientRect();
      const sort = document.querySelector('.library-head .head-sort')!.getBoundingClientRect();
      return cell.right - sort.right - 12;
    });
    const text = await chip().textContent();
    expect(text).toBe(room >= 170 ? '↑Playing:Night Drive' : room >= 60 ? '↑Night Drive' : '↑');
    await page.screenshot({ path: join(import.meta.dirname, '../../build/e2e-screens/library-now-chip-1040.png') });
    await page.setViewportSize({ width: 1440, height: 900 });
  });
});
