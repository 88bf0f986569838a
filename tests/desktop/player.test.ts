// The player in the desktop shell's web view (WebKitGTK and its GStreamer
// media): a real file plays, seeks and switches versions, its waveform is
// drawn, and a short loop plays through the audio graph without falling back.
import { mkdtempSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { pageBundle, showBundle } from './support/pageBundle';

const repository = join(import.meta.dirname, '../..');
let app: DesktopApp;
let work = '';

interface Seen {
  trackId: string | null;
  index: number;
  playing: boolean;
  position: number;
  loop: boolean;
  problem: { kind: string } | null;
  peaks: number | null;
  engine: string | null;
}

const seen = () =>
  app.main.execute<Seen>(
    `const { store } = window.playerPage;
    const s = store.get();
    return { ...s, items: null, peaks: s.peaks ? s.peaks.length : null, engine: store.engineMode() };`,
  );

/** Waits for sound past this point; the first file opens GStreamer's pipeline, slow on a busy machine. */
async function playingPast(seconds: number, milliseconds = 15000): Promise<void> {
  let last: Seen | null = null;
  await until(`playing past ${seconds} s`, async () => {
    last = await seen();
    return last.playing && last.position > seconds;
  }, milliseconds).catch((error: Error) => {
    throw new Error(`${error.message}: ${JSON.stringify(last)}`);
  });
}

beforeAll(async () => {
  app = await startDesktopApp();
  work = mkdtempSync(join(app.driver.home.home, 'quillmar-player-desktop-'));
  const file = (name: string, seconds: number, frequency: number) => {
    const path = join(work, name);
    writeTone(path, sineSource(frequency, seconds));
    return path;
  };
  const version = (id: string, label: string, path: string, secs: number) => ({ id, path, label, secs, kind: 'version' });
  const tracks = [
    {
      id: 't1',
      title: 'Night Drive',
      versions: [
        version('v1', 'Main mix', file('Night Drive.wav', 8, 440), 8),
        version('v2', 'Alt mix', file('Night Drive alt.mp3', 8, 550), 8),
      ],
    },
    { id: 't2', title: 'Theme', versions: [version('v3', 'Theme', file('Theme_loop 2.wav', 16, 330), 16)] },
  ];
  const bundle = await pageBundle(join(repository, 'tests/e2e/playerPage/playerPage.tsx'), join(work, 'page'));
  await showBundle(app.main, bundle);
  await until('the player page', () => app.main.execute<boolean>(`return !!window.playerPage;`), 10000);
  await app.main.execute(`window.playerPage.setTracks(arguments[0], null);`, tracks);
}, 180_000);

afterAll(async () => {
  await app?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

describe('the player in the desktop shell', () => {
  it('plays a file, draws its waveform, seeks and switches versions keeping the position', async () => {
    await app.main.execute(`void window.playerPage.store.playTrack('t1');`);
    await playingPast(0.5, 40000);
    expect(await seen()).toMatchObject({ trackId: 't1', engine: 'html', problem: null });
    await until('the waveform', async () => (await seen()).peaks === 2000, 10000);
    const lit = await app.main.execute<number>(
      `const canvas = document.querySelector('.ply-wave-canvas');
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let lit = 0;
      for (let at = 3; at < pixels.length; at += 4) if (pixels[at] > 0) lit += 1;
      return lit;`,
    );
    expect(lit).toBeGreaterThan(1000);

    await app.main.execute(`window.playerPage.store.seek(5);`);
    await playingPast(5.1);
    await saveScreenshot(app.main, 'player-bar');
    await app.main.execute(`window.playerPage.store.pickVersion(1);`);
    await until('the other version', async () => (await seen()).index === 1, 5000);
    const switched = await seen();
    expect(switched.position).toBeGreaterThan(4.9);
    await playingPast(switched.position + 0.3);
  });

  it('plays a 16 s loop through the audio graph, seeks in it and goes round', async () => {
    await app.main.execute(`void window.playerPage.store.playTrack('t2');`);
    await playingPast(0.3);
    expect(await seen()).toMatchObject({ trackId: 't2', loop: true, engine: 'ring' });
    await app.main.execute(`window.playerPage.store.seek(15.2);`);
    await until('the loop to go round', async () => {
      const s = await seen();
      return s.playing && s.position < 2;
    }, 8000);
    expect((await seen()).engine).toBe('ring');
  });
});
