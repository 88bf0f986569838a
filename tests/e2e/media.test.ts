// Media end to end: a page plays local audio files through the asset address
// once the host has granted their folder, seeks in them with byte ranges, and
// gets nothing from a file outside the grant.
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { writeTone } from '../../interface/testing/tones.mjs';
import { hostSuite } from './support/hostSuite';
import { askInPage, type Answer } from './support/pageSocket';

const suite = hostSuite('#root');
let page: Page;
let folder = '';
let granted = '';
let outside = '';

// MediaError.MEDIA_ERR_SRC_NOT_SUPPORTED: what a refused address gives an audio element.
const MEDIA_ERR_SRC_NOT_SUPPORTED = 4;

/** Calls one host command over a socket of the main window, as the page's own transport does. */
async function call(cmd: string, args: Record<string, unknown>): Promise<Answer> {
  const [answer] = await askInPage(page, [[cmd, args]]);
  return answer;
}

/** The address the browser shell's localFileAddress builds for a path. */
function addressOf(path: string): Promise<string> {
  return page.evaluate((path) => `${location.origin}/asset/${encodeURIComponent(path)}`, path);
}

beforeAll(async () => {
  folder = mkdtempSync(join(suite.app.home, 'quillmar-media-'));
  granted = join(folder, 'Night Drive #1 (100% mix)');
  outside = join(folder, 'elsewhere');
  mkdirSync(granted);
  mkdirSync(outside);
  // Six seconds of a 440 Hz tone in the format each extension names.
  for (const name of ['tone.wav', 'tone.mp3']) writeTone(join(granted, name));
  writeTone(join(outside, 'secret.wav'));

  page = await suite.app.page();
  expect(await call('allow_media', { paths: [granted] })).toEqual({ id: 1, ok: 1 });
});

afterAll(async () => {
  if (folder) rmSync(folder, { recursive: true, force: true });
});

describe('granted audio', () => {
  it.each(['tone.wav', 'tone.mp3'])('%s plays and seeks in an audio element', async (name) => {
    const src = await addressOf(join(granted, name));
    const statuses: number[] = [];
    const onResponse = (response: { url(): string; status(): number }) => {
      if (response.url() === src) statuses.push(response.status());
    };
    page.on('response', onResponse);
    const result = await page.evaluate(async (src) => {
      const audio = document.createElement('audio');
      audio.src = src;
      document.body.append(audio);
      const failed = new Promise<never>((_, reject) => {
        audio.onerror = () => reject(new Error(`media error ${audio.error?.code}`));
      });
      const until = (test: () => boolean) =>
        Promise.race([
          failed,
          new Promise<void>((resolve) => {
            const check = () => (test() ? resolve() : requestAnimationFrame(check));
            check();
          }),
        ]);
      await Promise.race([failed, audio.play()]);
      await until(() => audio.currentTime > 0.2);
      const duration = audio.duration;
      const seeked = new Promise<void>((resolve) => audio.addEventListener('seeked', () => resolve(), { once: true }));
      audio.currentTime = 4;
      await Promise.race([failed, seeked]);
      const landed = audio.currentTime;
      await until(() => audio.currentTime > landed + 0.2);
      const played = audio.currentTime;
      audio.pause();
      audio.remove();
      return { duration, landed, played };
    }, src);
    page.off('response', onResponse);

    expect(result.duration).toBeCloseTo(6, 0);
    expect(result.landed).toBeGreaterThanOrEqual(3.9);
    expect(result.landed).toBeLessThan(4.5);
    expect(result.played).toBeGreaterThan(result.landed);
    // The element reads the file in byte ranges, as it must to seek in a long one.
    expect(statuses).toContain(206);
  });

  it('answers a byte range with 206 and exactly those bytes', async () => {
    const path = join(granted, 'tone.wav');
    const bytes = readFileSync(path);
    const src = await addressOf(path);
    const answer = await page.evaluate(async (src) => {
      const response = await fetch(src, { headers: { Range: 'bytes=1000-1999' } });
      return {
        status: response.status,
        range: response.headers.get('Content-Range'),
        body: Array.from(new Uint8Array(await response.arrayBuffer())),
      };
    }, src);

    expect(answer.status).toBe(206);
    expect(answer.range).toBe(`bytes 1000-1999/${bytes.length}`);
    expect(answer.body).toEqual(Array.from(bytes.subarray(1000, 2000)));
  });
});

describe('files outside the grant', () => {
  it.each([
    ['a file in another folder', () => join(outside, 'secret.wav')],
    ['a way out of the granted folder by ..', () => join(granted, '..', 'elsewhere', 'secret.wav')],
  ])('%s is refused to fetch and fails in an audio element', async (_, pathOf) => {
    const src = await addressOf(pathOf());
    const result = await page.evaluate(async (src) => {
      const status = (await fetch(src)).status;
      const audio = document.createElement('audio');
      audio.src = src;
      const code = await new Promise<number | undefined>((resolve) => {
        audio.onerror = () => resolve(audio.error?.code);
        audio.oncanplay = () => resolve(undefined);
        audio.load();
      });
      return { status, code };
    }, src);

    expect(result).toEqual({ status: 403, code: MEDIA_ERR_SRC_NOT_SUPPORTED });
  });

});
