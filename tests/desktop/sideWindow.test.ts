// The side window in the desktop shell: the main window opens it on top of
// other windows at its own size, its switch lets it go behind, Fill pastes a card's value into another
// program's entry (a GTK window in a process of its own, under a stand-in
// window manager) and gives the user's clipboard back, and Focus shows the
// list's statuses. Pictures of both modes at the side window's sizes and of
// the main window beside it are left in the build folder.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { startFillDesk, type FillDesk } from './support/fillDesk';
import { call } from './support/pageBridge';
import { clipboardText } from './support/x11Clipboard';
import { x11Windows, type X11Windows } from './support/x11Window';

const DB = 'sqlite:pemdro-tracks.db';
const WAIT = { timeout: 20000, interval: 200 };

let app: DesktopApp;
let desk: FillDesk;
let windows: X11Windows;
let work = '';
let mainHandle = '';
let sideHandle = '';

async function sql(query: string): Promise<void> {
  expect(await call(app.main, 'plugin:sql|execute', { db: DB, query, values: [] })).toMatchObject({ ok: expect.anything() });
}

/** Runs `script` in the main window's page, then comes back to the side window when it is open. */
async function inMain<T>(script: string): Promise<T> {
  await app.main.switchToWindow(mainHandle);
  try {
    return await app.main.execute<T>(script);
  } finally {
    if (sideHandle) await app.main.switchToWindow(sideHandle);
  }
}

const sideText = (selector: string) => app.main.execute<string | null>(`return document.querySelector(${JSON.stringify(selector)})?.textContent ?? null;`);

/** The middle of the element that `find` (a script's expression) answers in the current page, once there is one, scrolled into view. */
async function middleOf(what: string, find: string): Promise<{ x: number; y: number }> {
  let at: { x: number; y: number } | null = null;
  await until(what, async () => {
    at = await app.main.execute(
      `const element = ${find};
      if (!element) return null;
      element.scrollIntoView({ block: 'center' });
      const box = element.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };`,
    );
    return at !== null;
  }, 10000);
  return at!;
}

/** Pictures of the side window at its own size and at its narrowest, named side-NAME-WIDTHxHEIGHT. */
async function sidePictures(name: string, ready: string): Promise<void> {
  for (const [width, height] of [
    [360, 640],
    [280, 640],
  ]) {
    await app.main.setWindowRect({ width, height });
    await until(`the side window at ${width} wide`, () => app.main.execute<boolean>(`return window.innerWidth === ${width};`), 10000);
    await until(ready, () => app.main.execute<boolean>(`return document.querySelector(${JSON.stringify(ready)}) !== null;`), 10000);
    await app.main.execute(`document.querySelector('.side-body').scrollTop = 0;`);
    await saveScreenshot(app.main, `side-${name}-${width}x${height}`);
  }
  await app.main.setWindowRect({ width: 360, height: 640 });
}

/** Pictures of the main window with the side window open, at the main window's two sizes. */
async function mainPictures(name: string): Promise<void> {
  await app.main.switchToWindow(mainHandle);
  for (const [width, height] of [
    [1440, 900],
    [1040, 640],
  ]) {
    await app.main.setWindowRect({ width, height });
    await until(`the main window at ${width} wide`, () => app.main.execute<boolean>(`return window.innerWidth === ${width};`), 10000);
    await saveScreenshot(app.main, `main-with-${name}-${width}x${height}`);
  }
  await app.main.switchToWindow(sideHandle);
}

beforeAll(async () => {
  work = mkdtempSync(join(tmpdir(), 'quillmar-side-'));
  app = await startDesktopApp();
  mainHandle = await app.main.windowHandle();
  windows = x11Windows(app.driver.display, work);
  desk = await startFillDesk(app.driver.display);
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await sql("INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p1', 'AudioJungle', 'AJ', 1, 'default-group'), ('p2', 'Pond5', NULL, 2, 'default-group')");
  await sql("INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p1', 1), ('stocks', 'p2', 2)");
  await sql("INSERT INTO tracks (id, title, list_id, stage, isrc, bpm) VALUES ('t1', 'Rain over the harbour', 'stocks', 'catalog', 'USRC17607839', 92), ('t2', 'Storm', 'stocks', 'catalog', NULL, NULL)");
  await sql("INSERT INTO track_platform_status (track_id, platform_id, status) VALUES ('t1', 'p1', 'uploaded'), ('t2', 'p1', 'rejected')");
  await app.main.refresh();
  await until('the catalogue to load', () => app.main.execute<boolean>(`return document.querySelector('.track-row[data-track-id="t1"]') !== null;`), 30000);
}, 180_000);

afterAll(async () => {
  await desk?.stop();
  await app?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

describe('the side window in the desktop shell', () => {
  it('opens from the main window on top of other windows at 360 x 640, at least 280 x 280', async () => {
    await app.main.execute(`document.querySelector('.track-row[data-track-id="t1"]').click();`);
    await app.main.execute(`document.querySelector('button[aria-label="Open the fill window"]').click();`);
    await expect.poll(() => app.main.windowHandles().then((handles) => handles.length), WAIT).toBe(2);
    sideHandle = (await app.main.windowHandles()).find((handle) => handle !== mainHandle)!;

    await expect.poll(() => windows.byRole('side'), WAIT).not.toBeNull();
    const side = windows.byRole('side')!;
    await expect.poll(() => call(app.main, 'plugin:window|is_visible', { label: 'side' }), WAIT).toEqual({ ok: true });
    expect(windows.size(side)).toBe('360x640');
    expect(windows.minSize(side)).toBe('280x280');
    expect(windows.above(side)).toBe(true);
    expect(windows.above(windows.byRole('main')!)).toBe(false);

    await app.main.switchToWindow(sideHandle);
    await expect.poll(() => sideText('.side-title'), WAIT).toBe('Rain over the harbour');
    await until('fill marks', () => app.main.execute<boolean>(`return document.querySelector('.side-card.fill-on .fill-target') !== null;`), 10000);

    // The header's switch lets the window go behind others, and keeps it on top again.
    for (const onTop of [false, true]) {
      await app.main.execute(`document.querySelector('.side-on-top').click();`);
      await expect.poll(() => windows.above(side), WAIT).toBe(onTop);
      expect(await app.main.execute(`return document.querySelector('.side-on-top').getAttribute('aria-checked');`)).toBe(String(onTop));
      expect(await call(app.main, 'plugin:window|is_always_on_top', { label: 'side' })).toEqual({ ok: onTop });
    }
  });

  it('pastes a clicked value into the entry of the program last clicked, then gives the user’s clipboard back', async () => {
    const side = windows.byRole('side')!;
    await desk.copyInTarget('the user’s own words');
    // The user clicks into the other program's field, then into the side window.
    await desk.activate(desk.targetWindow);
    // The host looks at the frontmost window five times a second.
    await expect.poll(() => call(app.main, 'fill_target'), WAIT).toEqual({ ok: 'Fill target' });
    await desk.activate(side);
    await expect.poll(() => sideText('.side-note'), WAIT).toBe('→ Fill target');

    await app.main.clickMouse(
      await middleOf('the ISRC as a target', `[...document.querySelectorAll('.fill-target')].find((target) => target.textContent.trim() === 'USRC17607839')`),
    );

    await expect.poll(() => desk.targetText(), WAIT).toBe('USRC17607839');
    // Back to the side window, and the user's text back on the clipboard.
    await expect.poll(() => desk.activeWindow(), WAIT).toBe(Number(side));
    await expect.poll(() => clipboardText(app.driver.display, work), WAIT).toBe('the user’s own words');
    await until('the flash to end', () => app.main.execute<boolean>(`return document.querySelector('.fill-flash') === null;`), 5000);
    await sidePictures('fill', '.side-card.fill-on .fill-target');
    await mainPictures('fill');
  });

  it('switches the same window to Focus, whose status set the main window stores', async () => {
    await inMain(`localStorage.setItem('pq.focusList', 'stocks'); localStorage.setItem('pq.focusPlatforms', JSON.stringify({ stocks: ['p1', 'p2'] })); return null;`);
    await inMain(`document.querySelector('button[aria-label="Open the focus window"]').click(); return null;`);
    await expect.poll(() => sideText('.side-title'), WAIT).toBe('Focus');
    expect(await app.main.windowHandles()).toHaveLength(2);
    await until('the rows', () => app.main.execute<boolean>(`return document.querySelectorAll('.side-rows tbody tr').length === 2;`), 10000);

    // A click, not a press: a busy machine can hold a press past the 180 ms that opens the picker.
    await until('Storm’s Pond5 dot', () =>
      app.main.execute<boolean>(
        `const dot = [...document.querySelectorAll('.side-rows tr')].find((row) => row.textContent.includes('Storm'))?.querySelector('button[aria-label^="Pond5:"]');
        dot?.click();
        return Boolean(dot);`,
      ), 10000);
    const stored = async () => {
      const answer = (await call(app.main, 'plugin:sql|select', { db: DB, query: "SELECT status FROM track_platform_status WHERE track_id = 't2' AND platform_id = 'p2'", values: [] })) as { ok: Array<{ status: string }> };
      return answer.ok[0]?.status ?? null;
    };
    await expect.poll(stored, WAIT).toBe('uploaded');
    await expect
      .poll(() => inMain<string | null>(`return document.querySelector('.track-row[data-track-id="t2"] .plat-cell[data-platform="p2"]')?.getAttribute('data-status') ?? null;`), WAIT)
      .toBe('uploaded');
    await sidePictures('focus', '.side-rows');
    await mainPictures('focus');
  });
});
