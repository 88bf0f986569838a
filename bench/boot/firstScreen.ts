// What the boot benchmark's app run keeps for its floors (floor.ts): the
// Library's first screenful, as a plain page of the same rows and cells as
// text (no styles, no catalogue), and as the app drew it (its DOM, styles and
// fonts); neither has a script of the app's, only the first row's watch
// (firstRowWatch.ts). And the app's times.
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import type { Page } from 'playwright-core';
import { FIRST_ROW_WATCH_FILE, firstRowWatchScript } from './firstRowWatch';

const FIRST_SCREEN_FILE = 'first-screen.json';
const APP_TIMES_FILE = 'app-times.json';
/** The floor pages' folders in the work folder, each served as a floor program's interface: the plain page, the static screen. */
export const FLOOR_PAGE = 'floor-page';
export const FLOOR_SCREEN = 'floor-screen';

/**
 * Run in the app's page once its first row is painted: the page as drawn,
 * without its scripts and without the rows below the window, and the files
 * its styles and fonts came from (path and bytes as base64), so that the
 * page draws the same from a folder of its own.
 */
const STATIC_SCREEN = `
const page = document.documentElement.cloneNode(true);
page.querySelectorAll('script, link[rel="modulepreload"]').forEach((node) => node.remove());
const drawn = [...document.querySelectorAll('.track-row')];
const copies = [...page.querySelectorAll('.track-row')];
drawn.forEach((row, at) => { if (row.getBoundingClientRect().top >= innerHeight) copies[at].remove(); });
// The styles the page set up at run time stay as it left them.
const sheets = [...page.querySelectorAll('style')];
[...document.querySelectorAll('style')].forEach((style, at) => { sheets[at].textContent = [...style.sheet.cssRules].map((rule) => rule.cssText).join('\\n'); });
const used = performance.getEntriesByType('resource').filter((entry) => ['css', 'link'].includes(entry.initiatorType)).map((entry) => new URL(entry.name).pathname);
const files = await Promise.all([...new Set(used)].map(async (path) => {
  const bytes = new Uint8Array(await (await fetch(path)).arrayBuffer());
  let text = '';
  for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  return { path, base64: btoa(text) };
}));
return { html: '<!doctype html>\\n' + page.outerHTML, files };`;

/** Run in the app's page once its first row is painted: the texts of the rows inside the window, cell by cell (a status dot is a cell). */
const FIRST_SCREEN = `return [...document.querySelectorAll('.track-row')]
  .filter((row) => row.getBoundingClientRect().top < innerHeight)
  .map((row) => [...row.querySelectorAll('.track-cell:not([data-col="platforms"]), .plat-cell')].map((cell) => cell.textContent ?? ''));`;

/** Per shell, the app's median time to its first painted row and the medians of its marks, from the process start (ms). */
export interface AppTimes {
  [shell: string]: { firstRow: number; marks: Record<string, number> };
}

// The watch comes first in the head of each floor page, so that it sees the rows as they are parsed.
const WATCH_TAG = `<script src="/${FIRST_ROW_WATCH_FILE}"></script>`;

const escape = (text: string) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

/** Keeps the first screen of the app's page, and the floor page made of it (WORK/floor-page/index.html). */
export async function keepFirstScreen(page: Page, work: string): Promise<void> {
  const rows = await page.evaluate(new Function(FIRST_SCREEN) as () => string[][]);
  writeFileSync(join(work, FIRST_SCREEN_FILE), JSON.stringify(rows));
  const body = rows.map((cells) => `<div class="track-row">${cells.map((cell) => `<span>${escape(cell)}</span>`).join('')}</div>`).join('\n');
  mkdirSync(join(work, FLOOR_PAGE), { recursive: true });
  writeFileSync(join(work, FLOOR_PAGE, FIRST_ROW_WATCH_FILE), firstRowWatchScript());
  writeFileSync(join(work, FLOOR_PAGE, 'index.html'), `<!doctype html>\n<html><head><meta charset="utf-8"><title>floor</title>${WATCH_TAG}</head>\n<body><div id="root">\n${body}\n</div></body></html>\n`);
}

/** Keeps the app's page as drawn once its first row is painted, as a folder to serve (WORK/floor-screen). */
export async function keepStaticScreen(page: Page, work: string): Promise<void> {
  const screen = await page.evaluate(new Function(`return (async () => {${STATIC_SCREEN}})();`) as () => Promise<{ html: string; files: Array<{ path: string; base64: string }> }>);
  const folder = join(work, FLOOR_SCREEN);
  rmSync(folder, { recursive: true, force: true });
  for (const file of screen.files) {
    mkdirSync(dirname(join(folder, file.path)), { recursive: true });
    writeFileSync(join(folder, file.path), Buffer.from(file.base64, 'base64'));
  }
  writeFileSync(join(folder, FIRST_ROW_WATCH_FILE), firstRowWatchScript());
  writeFileSync(join(folder, 'index.html'), screen.html.replace('<head>', `<head>${WATCH_TAG}`));
}

export function keepAppTimes(work: string, times: AppTimes): void {
  writeFileSync(join(work, APP_TIMES_FILE), JSON.stringify(times));
}

/** What keepFirstScreen and keepAppTimes left in `work`. Throws when the app's run left none. */
export function keptByApp(work: string): { rows: string[][]; times: AppTimes } {
  return {
    rows: JSON.parse(readFileSync(join(work, FIRST_SCREEN_FILE), 'utf8')) as string[][],
    times: JSON.parse(readFileSync(join(work, APP_TIMES_FILE), 'utf8')) as AppTimes,
  };
}
