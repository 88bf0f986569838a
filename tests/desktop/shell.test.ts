// The desktop shell end to end: the real program's main window, driven
// through WebKit's WebDriver, boots the interface, reaches the host both
// ways, plays local audio, shares local storage with the side window, and
// leaves a screenshot of itself in the build folder.
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { runScanJob, type ScanJob } from '../../interface/scan/scanJobs';
import type { ScanMessage } from '../../interface/scan/scanMessages';
import { placeIndex } from '../../interface/scan/testing/placeIndex';
import { PieceJoiner, piecesOf, SLICE } from '../../interface/scan/workerPieces';
import { writeTone } from '../../interface/testing/tones.mjs';
import { saveScreenshot, startDesktopApp, type DesktopApp } from './support/desktop';
import { bulkName, call, events, listen, mediaAddress } from './support/pageBridge';

const version = JSON.parse(readFileSync(new URL('../../configuration/app.json', import.meta.url), 'utf8')).version;

// How long a window may take to open, boot or pass a message on a busy machine.
const WAIT = { timeout: 20000 };

let app: DesktopApp;
let folder = '';

beforeAll(async () => {
  app = await startDesktopApp();
  folder = mkdtempSync(join(app.driver.home.home, 'quillmar-desktop-'));
});

afterAll(async () => {
  await app?.stop();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

describe('main window', () => {
  it('boots the interface from the page scheme', async () => {
    const page = await app.main.execute<{ label: string; address: string; root: string }>(
      `return { label: window.__QUILLMAR__.label, address: location.href, root: document.getElementById('root').innerText };`,
    );
    expect(page.label).toBe('main');
    expect(page.address).toMatch(/^quillmar:\/\/localhost\/index\.html/);
    expect(page.root).toContain('quillmar');
  });

  it.each([
    ['a framework command', 'plugin:app|version', {}, { ok: version }],
    ['a command of our own', 'no_such_command', {}, { err: expect.stringContaining('no_such_command') }],
    ['a refused framework command', 'plugin:shell|execute', {}, { err: expect.any(String) }],
  ])('answers %s', async (_, cmd, args, answer) => {
    expect(await call(app.main, cmd, args)).toEqual(answer);
  });

  it('answers with a large answer, which waits on the page scheme', async () => {
    const db = 'sqlite:pemdro-tracks.db';
    expect(await call(app.main, 'plugin:sql|load', { db })).toEqual({ ok: db });
    const query = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)
      SELECT i, printf('Трек %05d — “Night Drive”', i) AS title FROM n`;
    const answer = await call(app.main, 'plugin:sql|select', { db, query, values: [] });
    expect('ok' in answer && (answer.ok as unknown[]).length).toBe(4000);
    expect('ok' in answer && (answer.ok as unknown[])[3999]).toEqual({ i: 4000, title: 'Трек 04000 — “Night Drive”' });
  });

  it('receives an event it listens for', async () => {
    await listen(app.main, 'desktop-suite:ping');
    const payload = { text: 'Ночь — “Night Drive”', n: 7 };
    expect(await call(app.main, 'plugin:event|emit', { event: 'desktop-suite:ping', payload })).toEqual({ ok: null });
    await expect.poll(() => events(app.main), WAIT).toEqual([{ event: 'desktop-suite:ping', payload }]);
  });

  it.each(['tone.wav', 'tone.mp3'])('plays a granted %s through the loopback media endpoint', async (name) => {
    const path = join(folder, name);
    writeTone(path);
    expect(await call(app.main, 'allow_media', { paths: [folder] })).toEqual({ ok: 1 });
    const src = await mediaAddress(app.main, path);
    expect(src).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/asset\//);
    const played = await app.main.executeAsync<{ duration: number; time: number } | { error: string }>(
      `const [src, done] = arguments;
      const audio = document.createElement('audio');
      audio.src = src;
      document.body.append(audio);
      audio.onerror = () => done({ error: 'media error ' + (audio.error && audio.error.code) });
      const check = () => {
        if (audio.currentTime > 0.5) {
          const result = { duration: audio.duration, time: audio.currentTime };
          audio.pause();
          audio.remove();
          done(result);
        } else {
          setTimeout(check, 50);
        }
      };
      audio.play().then(check, (error) => done({ error: String(error) }));`,
      src,
    );
    expect(played).toEqual({ duration: expect.closeTo(6, 0), time: expect.any(Number) });
  });
});

describe('page scheme', () => {
  /** The interface's own script, as its page names it. */
  const script = () => app.main.execute<string>(`return new URL(document.querySelector('script[src]').src).pathname;`);

  it.each([
    ['the page', async () => '/index.html', 200, 'text/html'],
    ['a script', script, 200, 'text/javascript'],
    ['a font', async () => '/montserrat-400.woff2', 200, 'font/woff2'],
    ['a file that is not there', async () => '/no-such-file.js', 404, 'text/plain'],
  ])('answers %s with its type in the headers', async (_, path, status, type) => {
    const answer = await app.main.executeAsync(
      `const [path, done] = arguments;
      fetch(path).then((response) => done({
        status: response.status,
        type: response.headers.get('Content-Type'),
        sniffing: response.headers.get('X-Content-Type-Options'),
      }), (error) => done({ error: String(error) }));`,
      await path(),
    );
    expect(answer).toEqual({ status, type, sniffing: 'nosniff' });
  });

  it('serves a large answer once under its name, uncached, and nowhere else', async () => {
    const db = 'sqlite:pemdro-tracks.db';
    expect(await call(app.main, 'plugin:sql|load', { db })).toEqual({ ok: db });
    const query = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)
      SELECT i, 'line\u2028"quoted"\\' AS t FROM n`;
    const named = await bulkName(app.main, 'plugin:sql|select', { db, query, values: [] });
    expect(named).toEqual({ bulk: expect.stringMatching(/^[0-9a-f]{32}$/) });
    const name = (named as { bulk: string }).bulk;
    const fetches = await app.main.executeAsync<{ status: number; cache: string | null; type: string | null; rows?: number; last?: unknown }[]>(
      `const [name, done] = arguments;
      const facts = window.__QUILLMAR__;
      const one = (address) => fetch(address, { cache: 'no-store' }).then(async (response) => {
        const seen = { status: response.status, cache: response.headers.get('Cache-Control'), type: response.headers.get('Content-Type') };
        if (response.status !== 200) return seen;
        const answer = await response.json();
        return { ...seen, rows: answer.ok.length, last: answer.ok[answer.ok.length - 1] };
      }, (error) => ({ status: String(error) }));
      (async () => [
        await one(facts.mediaOrigin + '/bulk/' + name + '?token=' + facts.mediaToken),
        await one('/bulk/' + name),
        await one('/bulk/' + name),
        await one('/bulk/0123456789abcdef0123456789abcdef'),
      ])().then(done);`,
      name,
    );
    // The loopback endpoint serves no answers to these pages (whether its
    // refusal is readable or not), and asking there leaves the answer waiting.
    expect(fetches[0].status).not.toBe(200);
    expect(fetches.slice(1).map((seen) => seen.status)).toEqual([200, 404, 404]);
    expect(fetches[1]).toEqual({
      status: 200,
      cache: 'no-store',
      type: 'application/json',
      rows: 4000,
      last: { i: 4000, t: 'line\u2028"quoted"\\' },
    });
  });

  it('runs a classic script', async () => {
    // A classic worker is checked as strictly as a classic <script src>, and
    // runs apart from the page: the interface's script fails in there, on its
    // module syntax or its first look at the document, which shows that it was
    // taken. Refused, it gives a plain error event instead.
    const ran = await app.main.executeAsync(
      `const [src, done] = arguments;
      const worker = new Worker(src);
      worker.onerror = (event) => {
        worker.terminate();
        done({ message: event.message || null, file: event.filename || null });
      };`,
      await script(),
    );
    expect(ran).toEqual({ message: expect.stringMatching(/document|import\.meta/), file: expect.stringMatching(/^quillmar:/) });
  });

  it('runs folder findings in the scan worker, a module worker it serves', async () => {
    // The page's build names the worker's script; the program embeds that build.
    const script = readdirSync(new URL('../../dist/assets', import.meta.url)).find((file) => /^scanWorker-[\w-]+\.js$/.test(file));
    expect(script).toBeDefined();
    // More titles than a slice holds, so the job and its answer travel in pieces.
    const titles = Array.from({ length: SLICE + 20 }, (_, n) => `Ночь ${String(n).padStart(4, '0')}`);
    const job: ScanJob = { kind: 'findings', indexes: [placeIndex('/Music', titles.flatMap((title) => [`${title}/${title}.wav`, `${title}/${title}.als`]))] };
    const answer = await app.main.executeAsync<{ messages: ScanMessage[] } | { error: string }>(
      `const [src, messages, done] = arguments;
      const worker = new Worker(src, { type: 'module' });
      const answer = [];
      worker.onmessage = ({ data }) => {
        answer.push(data);
        if (data.part === 'end' || data.part === 'error') {
          worker.terminate();
          done({ messages: answer });
        }
      };
      worker.onerror = (event) => {
        worker.terminate();
        done({ error: event.message || 'the worker was refused' });
      };
      for (const message of messages) worker.postMessage(message);`,
      `/assets/${script}`,
      [...[...piecesOf(job)].map((piece) => ({ id: 1, ...piece })), { id: 1, part: 'end' }],
    );
    expect('messages' in answer && answer.messages.at(-1)).toEqual({ id: 1, part: 'end' });
    const joiner = new PieceJoiner();
    for (const message of 'messages' in answer ? answer.messages : []) if (message.part === 'frame' || message.part === 'items') joiner.take(message);
    expect(joiner.value()).toEqual(runScanJob(job));
  });
});

describe('side window', () => {
  it('shares local storage with the main window and hears its storage events', async () => {
    const mainHandle = await app.main.windowHandle();
    const options = { label: 'side', url: 'index.html?window=side&mode=fill', title: 'Fill', width: 360, height: 640 };
    expect(await call(app.main, 'plugin:webview|create_webview_window', { options })).toEqual({ ok: null });
    await expect.poll(() => app.main.windowHandles().then((handles) => handles.length), WAIT).toBe(2);
    const sideHandle = (await app.main.windowHandles()).find((handle) => handle !== mainHandle)!;

    await app.main.switchToWindow(sideHandle);
    await expect
      .poll(() => app.main.execute(`return [window.__QUILLMAR__.label, document.getElementById('root').innerText];`), WAIT)
      .toEqual(['side', expect.stringContaining('Fill')]);
    await app.main.execute(
      `window.__storageSeen = [];
      window.addEventListener('storage', (event) => window.__storageSeen.push({ key: event.key, value: event.newValue }));`,
    );

    await app.main.switchToWindow(mainHandle);
    await app.main.execute(`localStorage.setItem('desktop-suite.note', 'Сохранено в главном окне');`);

    await app.main.switchToWindow(sideHandle);
    await expect
      .poll(() => app.main.execute(`return window.__storageSeen;`), WAIT)
      .toEqual([{ key: 'desktop-suite.note', value: 'Сохранено в главном окне' }]);
    expect(await app.main.execute(`return localStorage.getItem('desktop-suite.note');`)).toBe(
      'Сохранено в главном окне',
    );
    await saveScreenshot(app.main, 'side');

    await app.main.switchToWindow(mainHandle);
    expect(await call(app.main, 'plugin:window|close', { label: 'side' })).toEqual({ ok: null });
    await expect.poll(() => app.main.windowHandles(), WAIT).toEqual([mainHandle]);
  });
});

describe('screenshot', () => {
  it('saves the main window as a picture in the build folder', async () => {
    const picture = readFileSync(await saveScreenshot(app.main, 'main'));
    // PNG signature, then the IHDR chunk's width and height: the whole page of the window,
    // which is the window's width and its height below the menu bar.
    expect(picture.subarray(1, 4).toString('latin1')).toBe('PNG');
    const page = await app.main.execute<{ width: number; height: number }>(`return { width: innerWidth, height: innerHeight };`);
    expect({ width: picture.readUInt32BE(16), height: picture.readUInt32BE(20) }).toEqual(page);
    expect(page.width).toBe(1440);
    expect(page.height).toBeGreaterThan(850);
  });
});
