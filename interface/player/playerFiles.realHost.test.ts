// The player's file services against the real host, with real audio files.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startRealHost, type RealHost } from '../testing/realHost';
import { sineSource, writeTone } from '../testing/tones.mjs';
import { driveLabel, peaks, presence, source } from './playerFiles';

let host: RealHost;
let folder = '';
let tone = '';
let odd = '';

beforeAll(async () => {
  host = await startRealHost();
  // Media is served only from the user's own folders: the music sits in the host's home.
  folder = mkdtempSync(join(host.home, 'music-'));
  tone = join(folder, 'Night Drive.wav');
  writeTone(tone, sineSource(440, 3));
  const oddFolder = join(folder, 'Mix #2 (100% done)?');
  mkdirSync(oddFolder);
  odd = join(oddFolder, 'Take #1.wav');
  writeTone(odd, sineSource(330, 2));
  writeFileSync(join(folder, 'not audio.wav'), 'this is text, not a wave file\n');
  writeFileSync(join(folder, 'header only.wav'), Buffer.from('RIFF\xff\xff\xff\x7fWAVEfmt ', 'binary'));
});

afterAll(async () => {
  await host?.stop();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

describe('presence', () => {
  it.each([
    ['a file that is there', 'here', () => tone],
    ['a deleted file on the system disk', 'moved', () => join(folder, 'gone.wav')],
    ['a file in a folder that is gone', 'moved', () => join(folder, 'no folder', 'a.wav')],
    ['a file on a drive that is not connected', 'drive', () => '/media/u/X/a.wav'],
    ['a file on a drive mounted by hand that is not there', 'drive', () => '/mnt/Backup Disk/Songs/a.wav'],
  ])('of %s is %s', async (_, expected, pathOf) => {
    expect(await presence(pathOf())).toBe(expected);
  });

  it('names the drive of a path, else "the drive"', () => {
    expect(driveLabel('/media/u/X/a.wav')).toBe('X');
    expect(driveLabel('/run/media/u/Studio SSD/a.wav')).toBe('Studio SSD');
    expect(driveLabel('/home/u/a.wav')).toBe('the drive');
  });
});

describe('source', () => {
  it.each([
    ['a plain name', () => tone],
    ['a name with #, % and ?', () => odd],
  ])('of a file with %s is an address that serves its bytes', async (_, pathOf) => {
    const address = await source(pathOf());
    expect(address).not.toBeNull();
    const response = await fetch(address!);
    expect(response.status).toBe(200);
    expect(Buffer.from(await response.arrayBuffer()).equals(readFileSync(pathOf()))).toBe(true);
  });

  it('of a file in a folder that does not exist is null', async () => {
    expect(await source(join(folder, 'no folder', 'a.wav'))).toBeNull();
  });
});

describe('peaks', () => {
  it('of a tone are 2000 bytes with sound in them', async () => {
    const bytes = await peaks(tone);
    expect(bytes).toBeInstanceOf(Uint8Array);
    expect(bytes!.length).toBe(2000);
    // A steady tone: every thousandth has a peak, and a loudness below it.
    for (let pair = 0; pair < 1000; pair += 1) {
      expect(bytes![2 * pair + 1]).toBeGreaterThan(0);
      expect(bytes![2 * pair + 1]).toBeLessThanOrEqual(bytes![2 * pair]);
    }
  });

  it.each([
    ['text named .wav', 'not audio.wav'],
    ['a header and nothing after it', 'header only.wav'],
    ['a missing file', 'gone.wav'],
  ])('of %s are null', async (_, name) => {
    expect(await peaks(join(folder, name))).toBeNull();
  });
});
