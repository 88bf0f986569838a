// The boot benchmark's floors: what this machine takes, in each shell, from
// the process start to the paint of the Library's first screenful (kept by
// the app's run, firstScreen.ts), started as the app is: as a plain page of
// its texts, and as a static page of the app's own DOM, styles and fonts
// with none of its scripts. Both are timed by the app's own first-row watch
// (firstRowWatch.ts); their first contentful paint is printed beside. Prints
// the floors beside the app's time, their ratios, and the app's moments.
//   usage: node floor.mjs WORK_DIR PLAIN_BINARY SCREEN_BINARY   (after measure.mjs in WORK_DIR)
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from '../common/chromium.mjs';
import { freshHome, startHost } from '../common/host.mjs';
import { startBenchDesktop } from '../common/desktop';
import { machineLoad } from '../common/machine.mjs';
import { keptByApp } from './firstScreen';

const PAINT_TIMEOUT_MS = 60_000;
const PROBE_MS = 20;

/**
 * The page's end of its answer, first contentful paint and first row painted
 * (as the app's own watch notes it, in both floor pages) as Unix ms, or null
 * before both paints.
 */
const PAINTS = `const paint = performance.getEntriesByName('first-contentful-paint')[0];
const answer = performance.getEntriesByType('navigation')[0];
return paint && window.__firstRowPaintedAt
  ? { answered: performance.timeOrigin + answer.responseEnd, painted: performance.timeOrigin + paint.startTime, row: window.__firstRowPaintedAt }
  : null;`;
type Paints = { answered: number; painted: number; row: number };
/** Per run, from the process start: the page answered, its first paint, its first row painted (ms). */
type Floor = { answered: number[]; painted: number[]; row: number[] };

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function keep(floor: Floor, paints: Paints, startedAt: number): void {
  floor.answered.push(Math.round(paints.answered - startedAt));
  floor.painted.push(Math.round(paints.painted - startedAt));
  floor.row.push(Math.round(paints.row - startedAt));
}

async function browserFloor(binary: string, home: string, runs: number): Promise<Floor> {
  const browser = await launchChromium();
  const floor: Floor = { answered: [], painted: [], row: [] };
  try {
    for (let run = 0; run < runs; run += 1) {
      const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
      const startedAt = Date.now();
      const host = await startHost(binary, { home });
      try {
        await page.goto(host.pageAddress());
        const paints = await page.waitForFunction(new Function(PAINTS) as () => Paints | null, null, { timeout: PAINT_TIMEOUT_MS, polling: 50 });
        keep(floor, (await paints.jsonValue()) as Paints, startedAt);
      } finally {
        await page.close();
        await host.stop();
      }
    }
  } finally {
    await browser.close();
  }
  return floor;
}

async function desktopFloor(binary: string, home: string, runs: number): Promise<Floor> {
  const floor: Floor = { answered: [], painted: [], row: [] };
  for (let run = 0; run < runs; run += 1) {
    const desktop = await startBenchDesktop(binary, home);
    try {
      const deadline = Date.now() + PAINT_TIMEOUT_MS;
      let paints: Paints | null = null;
      while (paints === null) {
        if (Date.now() > deadline) throw new Error('the floor page never painted in the desktop window');
        paints = await desktop.main.execute<Paints | null>(PAINTS);
        if (paints === null) await new Promise((resolve) => setTimeout(resolve, PROBE_MS));
      }
      keep(floor, paints, desktop.startedAt);
    } finally {
      await desktop.stop();
    }
  }
  return floor;
}

const [work, plainBinary, screenBinary] = process.argv.slice(2);
if (!work || !plainBinary || !screenBinary) throw new Error('usage: node floor.mjs WORK_DIR PLAIN_BINARY SCREEN_BINARY');
const runs = Number(process.env.RUNS ?? 5);
const { rows, times: app } = keptByApp(work);
// No catalogue: the program starts as on a first launch and its page reads nothing.
const home = freshHome(join(work, 'floor-home'));
mkdirSync(join(home, '.config', 'app.quillmar.desktop'), { recursive: true });
const floors = async (binary: string) => ({ browser: await browserFloor(binary, home, runs), desktop: await desktopFloor(binary, home, runs) });
const pages = { plain: await floors(plainBinary), static: await floors(screenBinary) };

console.log(machineLoad());
console.log(`floors: the same shell opening the first screenful (${rows.length} rows, ${rows.reduce((n, cells) => n + cells.length, 0)} cells), ${runs} runs (ms)`);
console.log("  plain: its texts alone; static: the app's DOM as drawn, with its styles and fonts and none of its scripts; both timed by the app's own watch");
for (const shell of ['browser', 'desktop'] as const) {
  for (const [name, floors] of Object.entries(pages)) {
    const floor = floors[shell];
    const drawn = floor.row.map((row, at) => row - floor.answered[at]);
    console.log(`  ${shell} shell ${name} floor: first row painted ${floor.row.join(' ')}  median ${median(floor.row)}; page answered ${median(floor.answered)}, first paint ${median(floor.painted)}, answered to row painted ${median(drawn)}`);
  }
  const appTimes = app[shell];
  if (!appTimes) continue;
  const ratio = (floor: number) => `${(appTimes.firstRow / floor).toFixed(2)} (${Math.abs(appTimes.firstRow - floor)} ms ${appTimes.firstRow >= floor ? 'above' : 'below'})`;
  console.log(`  ${shell} shell app: first painted row ${appTimes.firstRow}; ratio to the plain floor ${ratio(median(pages.plain[shell].row))}, to the static floor ${ratio(median(pages.static[shell].row))}`);
  const committed = appTimes.marks['rows-committed'];
  if (committed !== undefined) console.log(`    rows committed to painted ${appTimes.firstRow - committed}`);
  const steps = [...Object.entries(appTimes.marks), ['first-row', appTimes.firstRow] as const].sort((a, b) => a[1] - b[1]);
  console.log(`    its moments (+ from the one before): ${steps.map(([name, at], i) => `${name} ${at} (+${at - (i > 0 ? steps[i - 1][1] : 0)})`).join(', ')}`);
}
