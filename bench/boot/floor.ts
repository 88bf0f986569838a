// The boot benchmark's floor: what this machine takes, in each shell, from
// the process start to the first paint of a plain page holding the Library's
// first screenful (kept by the app's run, firstScreen.ts), started as the app
// is. Prints the floor beside the app's time, their ratio, and the app's
// moments in between.
//   usage: node floor.mjs FLOOR_BINARY WORK_DIR   (after measure.mjs in WORK_DIR)
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from '../common/chromium.mjs';
import { freshHome, startHost } from '../common/host.mjs';
import { startBenchDesktop } from '../common/desktop';
import { machineLoad } from '../common/machine.mjs';
import { keptByApp } from './firstScreen';

const PAINT_TIMEOUT_MS = 60_000;
const PROBE_MS = 20;

/** The page's first contentful paint and the end of its answer as Unix ms, or null before the paint. */
const FIRST_PAINT = `const paint = performance.getEntriesByName('first-contentful-paint')[0];
const answer = performance.getEntriesByType('navigation')[0];
return paint ? { painted: performance.timeOrigin + paint.startTime, answered: performance.timeOrigin + answer.responseEnd } : null;`;
type Paint = { painted: number; answered: number };
/** Per run, from the process start: the page answered and its first paint (ms). */
type Floor = { answered: number[]; painted: number[] };

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function keep(floor: Floor, paint: Paint, startedAt: number): void {
  floor.answered.push(Math.round(paint.answered - startedAt));
  floor.painted.push(Math.round(paint.painted - startedAt));
}

async function browserFloor(binary: string, home: string, runs: number): Promise<Floor> {
  const browser = await launchChromium();
  const floor: Floor = { answered: [], painted: [] };
  try {
    for (let run = 0; run < runs; run += 1) {
      const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
      const startedAt = Date.now();
      const host = await startHost(binary, { home });
      try {
        await page.goto(host.pageAddress());
        const paint = await page.waitForFunction(new Function(FIRST_PAINT) as () => Paint | null, null, { timeout: PAINT_TIMEOUT_MS, polling: 50 });
        keep(floor, (await paint.jsonValue()) as Paint, startedAt);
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
  const floor: Floor = { answered: [], painted: [] };
  for (let run = 0; run < runs; run += 1) {
    const desktop = await startBenchDesktop(binary, home);
    try {
      const deadline = Date.now() + PAINT_TIMEOUT_MS;
      let paint: Paint | null = null;
      while (paint === null) {
        if (Date.now() > deadline) throw new Error('the floor page never painted in the desktop window');
        paint = await desktop.main.execute<Paint | null>(FIRST_PAINT);
        if (paint === null) await new Promise((resolve) => setTimeout(resolve, PROBE_MS));
      }
      keep(floor, paint, desktop.startedAt);
    } finally {
      await desktop.stop();
    }
  }
  return floor;
}

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node floor.mjs FLOOR_BINARY WORK_DIR');
const runs = Number(process.env.RUNS ?? 5);
const { rows, times: app } = keptByApp(work);
// No catalogue: the program starts as on a first launch and its page reads nothing.
const home = freshHome(join(work, 'floor-home'));
mkdirSync(join(home, '.config', 'app.quillmar.desktop'), { recursive: true });
const floors = { browser: await browserFloor(binary, home, runs), desktop: await desktopFloor(binary, home, runs) };

console.log(machineLoad());
console.log(`floor: the same shell opening a plain page of the first screenful (${rows.length} rows, ${rows.reduce((n, cells) => n + cells.length, 0)} cells), process start to its first paint, ${runs} runs (ms)`);
for (const [shell, floor] of Object.entries(floors)) {
  const painted = median(floor.painted);
  console.log(`  ${shell} shell floor: first paint ${floor.painted.join(' ')}  median ${painted}; page answered: median ${median(floor.answered)}`);
  const appTimes = app[shell];
  if (!appTimes) continue;
  console.log(`  ${shell} shell app: first painted row ${appTimes.firstRow}, ratio to the floor ${(appTimes.firstRow / painted).toFixed(2)}, ${appTimes.firstRow - painted} ms above it`);
  const steps = [...Object.entries(appTimes.marks), ['first-row', appTimes.firstRow] as const].sort((a, b) => a[1] - b[1]);
  console.log(`    its moments (+ from the one before): ${steps.map(([name, at], i) => `${name} ${at} (+${at - (i > 0 ? steps[i - 1][1] : 0)})`).join(', ')}`);
}
