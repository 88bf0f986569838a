// What the boot benchmark's app run keeps for its floor (floor.ts): the
// Library's first screenful, as a plain page of the same rows and cells as
// text (no styles, no script, no catalogue), and the app's times.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';

const FIRST_SCREEN_FILE = 'first-screen.json';
const APP_TIMES_FILE = 'app-times.json';
/** The floor page's folder in the work folder, served as the floor program's interface. */
export const FLOOR_PAGE = 'floor-page';

/** Run in the app's page once its first row is painted: the texts of the rows inside the window, cell by cell (a status dot is a cell). */
const FIRST_SCREEN = `return [...document.querySelectorAll('.track-row')]
  .filter((row) => row.getBoundingClientRect().top < innerHeight)
  .map((row) => [...row.querySelectorAll('.track-cell:not([data-col="platforms"]), .plat-cell')].map((cell) => cell.textContent ?? ''));`;

/** Per shell, the app's median time to its first painted row and the medians of its marks, from the process start (ms). */
export interface AppTimes {
  [shell: string]: { firstRow: number; marks: Record<string, number> };
}

const escape = (text: string) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

/** Keeps the first screen of the app's page, and the floor page made of it (WORK/floor-page/index.html). */
export async function keepFirstScreen(page: Page, work: string): Promise<void> {
  const rows = await page.evaluate(new Function(FIRST_SCREEN) as () => string[][]);
  writeFileSync(join(work, FIRST_SCREEN_FILE), JSON.stringify(rows));
  const body = rows.map((cells) => `<div class="track-row">${cells.map((cell) => `<span>${escape(cell)}</span>`).join('')}</div>`).join('\n');
  mkdirSync(join(work, FLOOR_PAGE), { recursive: true });
  writeFileSync(join(work, FLOOR_PAGE, 'index.html'), `<!doctype html>\n<html><head><meta charset="utf-8"><title>floor</title></head>\n<body><div id="root">\n${body}\n</div></body></html>\n`);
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
