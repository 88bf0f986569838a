// The player in Chromium against the real host, with real audio files:
// playing, pausing, seeking on the waveform, versions, loops, missing files,
// the volume across reloads, the keys and the bar's narrow layout.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { PlayerState } from '../../interface/player/playerState';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { hostSuite } from './support/hostSuite';
import { buildPlayerPages, type PlayerPages } from './support/playerPage';

const suite = hostSuite('#root');
let pages: PlayerPages;
let page: Page;
let folder = '';
const screens = join(import.meta.dirname, '../../build/e2e-screens');

interface Version {
  id: string;
  path: string;
  label: string;
  secs: number | null;
  kind: 'version' | 'stem';
}
let tracks: { id: string; title: string; versions: Version[] }[] = [];

beforeAll(async () => {
  folder = mkdtempSync(join(suite.app.home, 'quillmar-player-'));
  const file = (name: string, seconds: number, frequency = 440) => {
    const path = join(folder, name);
    writeTone(path, sineSource(frequency, seconds));
    return path;
  };
  // A tone that swells and fades, so that its waveform has a shape to look at.
  const swelling = (name: string, seconds: number) => {
    const path = join(folder, name);
    writeTone(path, `aevalsrc=sin(2*PI*440*t)*(0.15+0.85*abs(sin(PI*t/2.7))*abs(sin(PI*t*1.9))):d=${seconds}`);
    return path;
  };
  const version = (id: string, label: string, path: string, secs: number | null): Version => ({
    id,
    path,
    label,
    secs,
    kind: 'version',
  });
  tracks = [
    {
      id: 't1',
      title: 'Night Drive',
      versions: [
        version('v1', 'Main mix', swelling('Night Drive.wav', 8), 8),
        version('v2', 'Alt mix', file('Night Drive alt.wav', 8, 550), 8),
        version('v3', 'Short cut', file('Night Drive 30.wav', 3, 660), 3),
      ],
    },
    { id: 't2', title: 'Theme', versions: [version('v4', 'Theme', file('Theme_loop 2.wav', 16, 330), 16)] },
    { id: 't3', title: 'Lost Song', versions: [version('v5', 'Main', join(folder, 'deleted.wav'), 5)] },
    { id: 't4', title: 'Morning', versions: [version('v6', 'Main', file('Morning.mp3', 5, 390), 5)] },
  ];
  mkdirSync(screens, { recursive: true });
  pages = await buildPlayerPages(suite.app);
}, 120_000);

afterAll(async () => {
  await pages?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

async function openPlayer(size?: { width: number; height: number }): Promise<Page> {
  page = await pages.open(size);
  suite.closeAfterCase(page.context());
  await page.evaluate((given) => window.playerPage.setTracks(given, null), tracks);
  return page;
}

type Seen = Omit<PlayerState, 'items' | 'peaks'> & { peaks: number | null; engine: string | null };

function seen(): Promise<Seen> {
  return page.evaluate(() => {
    const { store } = window.playerPage;
    const s = store.get();
    return { ...s, items: undefined, peaks: s.peaks ? s.peaks.length : null, engine: store.engineMode() };
  });
}

const play = (id: string) => page.evaluate((id) => window.playerPage.store.playTrack(id), id);

async function playingPast(seconds: number): Promise<void> {
  await expect.poll(async () => (await seen()).playing && (await seen()).position > seconds, { timeout: 15_000 }).toBe(true);
}

describe('playing a track', () => {
  it('plays the longest version, draws its waveform, seeks where the waveform is clicked and pauses', async () => {
    await openPlayer();
    expect(await play('t1')).toBe(true);
    await playingPast(0.3);
    expect(await seen()).toMatchObject({ trackId: 't1', index: 0, duration: 8, engine: 'html', problem: null });
    await expect.poll(async () => (await seen()).peaks, { timeout: 10_000 }).toBe(2000);
    expect(await page.locator('body').getAttribute('class')).toContain('has-player');

    const wave = page.getByRole('slider', { name: 'Position' });
    const box = (await wave.boundingBox())!;
    await page.mouse.click(box.x + box.width * 0.75, box.y + box.height / 2);
    await expect.poll(async () => (await seen()).position, { timeout: 5000 }).toBeGreaterThan(5.8);
    const painted = await page.evaluate(() => {
      const canvas = document.querySelector<HTMLCanvasElement>('.ply-wave-canvas')!;
      const pixels = canvas.getContext('2d')!.getImageData(0, 0, canvas.width, canvas.height).data;
      let lit = 0;
      for (let at = 3; at < pixels.length; at += 4) if (pixels[at] > 0) lit += 1;
      return { lit, width: canvas.width, cssWidth: canvas.getBoundingClientRect().width };
    });
    expect(painted.lit).toBeGreaterThan(1000);
    expect(painted.width).toBe(Math.round(painted.cssWidth));

    await page.getByRole('button', { name: 'Pause Night Drive, Main mix' }).click();
    const paused = await seen();
    expect(paused.playing).toBe(false);
    await page.waitForTimeout(400);
    expect((await seen()).position).toBeCloseTo(paused.position, 1);
    await page.getByRole('button', { name: 'Play Night Drive, Main mix' }).click();
    await playingPast(paused.position + 0.2);
  });

  it('keeps the position across versions of one length and comes back to where the other left off', async () => {
    await openPlayer();
    await play('t1');
    await playingPast(0.2);
    await page.evaluate(() => window.playerPage.store.seek(4));
    await playingPast(4);
    await page.getByRole('button', { name: /^Version: Main mix, 1 of 3/ }).click();
    await page.getByRole('option', { name: /Alt mix/ }).click();
    await expect.poll(async () => (await seen()).index).toBe(1);
    const alt = await seen();
    expect(alt.position).toBeGreaterThan(3.9);
    await playingPast(alt.position + 0.3);

    // The 0:03 version has no remembered point: it starts at 0.
    await page.getByRole('button', { name: /^Version: Alt mix, 2 of 3/ }).click();
    await page.keyboard.press('End');
    await page.keyboard.press('Enter');
    await expect.poll(async () => (await seen()).index).toBe(2);
    const short = await seen();
    expect(short.position).toBeLessThan(1);
    const altLeftAt = await page.evaluate(() => window.playerPage.store.resumeAt(0));
    expect(altLeftAt).toBeGreaterThan(alt.position);
    await page.evaluate(() => window.playerPage.store.pickVersion(0));
    await expect.poll(async () => (await seen()).index).toBe(0);
    expect((await seen()).position).toBeCloseTo(altLeftAt, 1);
  });

  it('loops a 16 s loop file in the buffer engine, seeks in it and never ends', async () => {
    await openPlayer();
    await play('t2');
    await playingPast(0.2);
    expect(await seen()).toMatchObject({ loop: true, engine: 'ring', duration: 16 });
    await page.evaluate(() => window.playerPage.store.seek(15));
    await expect.poll(async () => (await seen()).position).toBeGreaterThan(14.9);
    // Past the end it starts again at once, still playing.
    await expect.poll(async () => (await seen()).position, { timeout: 5000 }).toBeLessThan(2);
    expect(await seen()).toMatchObject({ playing: true, engine: 'ring' });
    // A seek stops the old source; its late end must not count as the file's end.
    await page.evaluate(() => window.playerPage.store.seek(3));
    await page.waitForTimeout(500);
    const after = await seen();
    expect(after.playing).toBe(true);
    expect(after.position).toBeGreaterThan(3);
  });

  it('shows a deleted file as moved, with the finder', async () => {
    await openPlayer({ width: 1040, height: 640 });
    await play('t3');
    await expect.poll(async () => (await seen()).problem?.kind).toBe('moved');
    expect((await seen()).playing).toBe(false);
    await expect.poll(() => page.locator('.ply-note').textContent()).toContain('This file is not where it was.');
    expect(await page.locator('.ply').getAttribute('class')).toContain('has-moved');
    expect(await page.getByRole('button', { name: /^Play Lost Song/ }).isDisabled()).toBe(true);
    await page.screenshot({ path: join(screens, 'player-moved-1040x640.png') });
    await page.getByRole('button', { name: 'Find file…' }).click();
    expect(await page.evaluate(() => window.playerPage.found)).toEqual(['t3']);
  });

  it('keeps the volume and mute across a reload', async () => {
    await openPlayer();
    await play('t4');
    await playingPast(0.1);
    await page.getByRole('slider', { name: 'Volume' }).fill('30');
    await page.getByRole('button', { name: 'Mute' }).click();
    expect(await seen()).toMatchObject({ volume: 0.3, muted: true });
    expect(await page.getByRole('slider', { name: 'Volume' }).getAttribute('aria-valuetext')).toBe('30 percent, muted');
    await page.reload();
    await page.locator('.player-page').waitFor();
    expect(await seen()).toMatchObject({ volume: 0.3, muted: true, trackId: null });
  });
});

describe('quick presses and keys', () => {
  it('leaves the player paused when play is pressed twice while the file opens', async () => {
    await openPlayer();
    await page.evaluate(async () => {
      await window.playerPage.store.playTrack('t1');
      await window.playerPage.store.toggle();
    });
    expect(await seen()).toMatchObject({ playing: false, loading: false });
    await page.waitForTimeout(800);
    expect(await seen()).toMatchObject({ playing: false, loading: false, position: 0 });
  });

  it('ignores the seek keys in a text field and skips 5 s, or 15 s with Shift, elsewhere', async () => {
    await openPlayer();
    await play('t1');
    await playingPast(0.2);
    await page.getByRole('button', { name: /^Pause Night Drive/ }).click();
    const start = (await seen()).position;
    await page.getByTestId('text').focus();
    await page.keyboard.press('ArrowRight');
    expect((await seen()).position).toBeCloseTo(start, 3);
    await page.locator('main').focus();
    await page.keyboard.press('ArrowRight');
    expect((await seen()).position).toBeCloseTo(start + 5, 1);
    await page.keyboard.press('Shift+ArrowLeft');
    expect((await seen()).position).toBe(0);
  });

  it('plays the track of a focused row with the play key', async () => {
    await openPlayer();
    await play('t1');
    await playingPast(0.1);
    await page.locator('.track-row[data-track-id="t4"]').focus();
    await page.keyboard.press('Space');
    await expect.poll(async () => (await seen()).trackId).toBe('t4');
    await playingPast(0.1);
    await page.getByRole('button', { name: 'Stop and close the player' }).click();
    expect((await seen()).trackId).toBeNull();
    expect(await page.evaluate(() => document.activeElement?.getAttribute('data-track-id'))).toBe('t4');
  });
});

describe('the bar', () => {
  it('seeks all along a drag, ignores the right button, and is off with a problem', async () => {
    await openPlayer();
    await play('t1');
    await playingPast(0.2);
    await page.getByRole('button', { name: /^Pause Night Drive/ }).click();
    const wave = page.getByRole('slider', { name: 'Position' });
    const box = (await wave.boundingBox())!;
    const y = box.y + box.height / 2;
    await page.mouse.move(box.x + box.width * 0.1, y);
    await page.mouse.down();
    const seenAlong: number[] = [];
    for (const fraction of [0.25, 0.5, 0.75]) {
      await page.mouse.move(box.x + box.width * fraction, y);
      seenAlong.push((await seen()).position);
    }
    await page.mouse.up();
    expect(seenAlong.map((at) => Math.round(at))).toEqual([2, 4, 6]);
    await page.mouse.click(box.x + box.width * 0.9, y, { button: 'right' });
    expect((await seen()).position).toBeCloseTo(6, 0);
    expect(await page.locator('.ply-wave-bubble').textContent()).toMatch(/^0:0\d$/);

    await play('t3');
    await expect.poll(async () => (await seen()).problem?.kind).toBe('moved');
    expect(await page.locator('.ply-slot [role="slider"]').count()).toBe(0);
    await page.locator('main').focus();
    await page.keyboard.press('End');
    expect((await seen()).position).toBe(0);
  });

  it("picks a version from the keyboard, typing a label's first letter", async () => {
    await openPlayer();
    await play('t1');
    await playingPast(0.2);
    await page.getByRole('button', { name: /^Version: Main mix/ }).focus();
    await page.keyboard.press('Enter');
    await page.getByRole('listbox', { name: 'Versions' }).waitFor();
    await page.keyboard.press('s');
    expect(await page.locator('.ply-versions-row.is-focus').textContent()).toContain('Short cut');
    await page.keyboard.press('a');
    expect(await page.locator('.ply-versions-row.is-focus').textContent()).toContain('Alt mix');
    await page.keyboard.press('Escape');
    // The closing list stays for its animation only.
    await expect.poll(() => page.getByRole('listbox').count(), { timeout: 1000 }).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.className)).toContain('ply-version');
    expect((await seen()).index).toBe(0);
  });

  it('slides away to the tab and its thin line, and back', async () => {
    await openPlayer();
    await play('t4');
    await playingPast(0.1);
    await page.getByRole('button', { name: /^Hide the player/ }).click();
    expect(await page.locator('body').getAttribute('class')).toContain('is-player-hidden');
    expect(await page.locator('.ply-progress').count()).toBe(1);
    await expect.poll(() => page.locator('.ply').count()).toBe(0);
    expect(await page.locator('.ply-tab').getAttribute('class')).toContain('is-playing');
    await page.getByRole('button', { name: /^Show the player/ }).click();
    expect(await page.locator('.ply').count()).toBe(1);
    expect(await page.locator('body').getAttribute('class')).not.toContain('is-player-hidden');
  });

  it('stops at the end of the queue going on', async () => {
    await openPlayer();
    await play('t4');
    await playingPast(0.1);
    expect(await page.evaluate(() => window.playerPage.store.stepTrack(1))).toBe(false);
    expect(await page.getByRole('button', { name: /^Next track/ }).isDisabled()).toBe(true);
    expect(await page.evaluate(() => window.playerPage.store.stepTrack(-1))).toBe(true);
    await expect.poll(async () => (await seen()).trackId).toBe('t3');
  });

  it.each([
    [999, false],
    [1000, true],
  ])('at %d px shows the track buttons and the volume: %s', async (width, full) => {
    await openPlayer({ width, height: 700 });
    await play('t4');
    await playingPast(0.1);
    expect(await page.locator('.ply-step').count()).toBe(full ? 2 : 0);
    expect(await page.locator('.ply-volume').count()).toBe(full ? 1 : 0);
  });

  it.each([
    [1440, 900],
    [1040, 640],
    [990, 640],
  ])('looks right at %d x %d', async (width, height) => {
    await openPlayer({ width, height });
    await play('t1');
    await playingPast(1);
    await page.screenshot({ path: join(screens, `player-${width}x${height}.png`) });
    await page.getByRole('button', { name: /^Version:/ }).click();
    await page.screenshot({ path: join(screens, `player-versions-${width}x${height}.png`) });
  });
});
