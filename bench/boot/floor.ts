// The boot benchmark's floors: what this machine takes, in each shell, from
// the process start to the first paint of the Library's first screenful
// (kept by the app's run, firstScreen.ts), started as the app is: as a plain
// page of its texts, and as a static page of the app's own DOM, styles and
// fonts with no script. Prints the floors beside the app's time, their
// ratios, and the app's moments in between; beside the app's time from the
// rows' commit to their paint, the static page's from its answer to its paint.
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

const [work, plainBinary, screenBinary] = process.argv.slice(2);
if (!work || !plainBinary || !screenBinary) throw new Error('usage: node floor.mjs WORK_DIR PLAIN_BINARY SCREEN_BINARY');
const runs = Number(process.env.RUNS ?? 5);
const { rows, times: app } = keptByApp(work);
// No catalogue: the program starts as on a first launch and its page reads nothing.
const home = freshHome(join(work, 'floor-home'));
mkdirSync(join(home, '.config', 'app.quillmar.desktop'), { recursive: true });
const floors = async (binary: string) => ({ browser: await browserFloor(binary, home, runs), desktop: await desktopFloor(binary, home, runs) });
const plain = await floors(plainBinary);
const screen = await floors(screenBinary);

console.log(machineLoad());
console.log(`floors: the same shell opening the first screenful (${rows.length} rows, ${rows.reduce((n, cells) => n + cells.length, 0)} cells), process start to its first paint, ${runs} runs (ms)`);
console.log("  plain: its texts alone; static: the app's DOM as drawn, with its styles and fonts, no script");
for (const shell of ['browser', 'desktop'] as const) {
  const plainPaint = median(plain[shell].painted);
  const screenPaint = median(screen[shell].painted);
  const screenDraw = median(screen[shell].painted.map((painted, at) => painted - screen[shell].answered[at]));
  console.log(`  ${shell} shell plain floor: first paint ${plain[shell].painted.join(' ')}  median ${plainPaint}; page answered: median ${median(plain[shell].answered)}`);
  console.log(`  ${shell} shell static floor: first paint ${screen[shell].painted.join(' ')}  median ${screenPaint}; page answered: median ${median(screen[shell].answered)}; answered to paint: median ${screenDraw}`);
  const appTimes = app[shell];
  if (!appTimes) continue;
  const ratio = (floor: number) => `${(appTimes.firstRow / floor).toFixed(2)} (${appTimes.firstRow - floor} ms above)`;
  console.log(`  ${shell} shell app: first painted row ${appTimes.firstRow}; ratio to the plain floor ${ratio(plainPaint)}, to the static floor ${ratio(screenPaint)}`);
  const committed = appTimes.marks['rows-committed'];
  if (committed !== undefined) {
    const draw = appTimes.firstRow - committed;
    console.log(`    rows committed to painted ${draw} (to the frame after the paint), static page answered to painted ${screenDraw}: ratio ${(draw / screenDraw).toFixed(2)}`);
  }
  const steps = [...Object.entries(appTimes.marks), ['first-row', appTimes.firstRow] as const].sort((a, b) => a[1] - b[1]);
  console.log(`    its moments (+ from the one before): ${steps.map(([name, at], i) => `${name} ${at} (+${at - (i > 0 ? steps[i - 1][1] : 0)})`).join(', ')}`);
}
