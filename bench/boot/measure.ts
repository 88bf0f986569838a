// Drives the boot benchmark: makes the generated catalogue once, then in each
// run starts the program and prints the time from the process start to the
// Library's first painted row beside the time to the first answered command
// of the same run. The browser shell opens the interface in headless Chromium
// at 1440 x 900; the desktop shell runs under WebDriver on an Xvfb of its own.
// The desktop shell is timed again with the graphics driver's shader cache
// kept from an earlier start, as on any launch after the first.
// Beside the figures it prints, per shell, the median time of each start
// moment the page marks and, in the browser shell, the main thread's long
// tasks; with PROFILE=1, from starts of their own after the measured ones, a
// CPU profile of the browser shell and its timeline traced (firstFrame.ts),
// and the desktop shell's threads sampled by perf (desktopProfile.ts).
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from '../common/chromium.mjs';
import { freshHome, startHost } from '../common/host.mjs';
import { makeBenchCatalogue } from '../common/catalogue';
import { startBenchDesktop, type BenchDesktop } from '../common/desktop';
import { call } from '../../tests/desktop/support/pageBridge';
import { machineLoad } from '../common/machine.mjs';
import { startProfile, stopProfile } from '../common/cpuProfile.mjs';
import type { Browser, CDPSession, Page } from 'playwright-core';
import { keepAppTimes, keepFirstScreen, keepStaticScreen } from './firstScreen';
import { phaseLines, selectorLines, startTrace } from './firstFrame';
import { watchFirstRow } from './firstRowWatch';
import { perfLines, startPerf, stopPerf } from './desktopProfile';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const RUNS = Number(process.env.RUNS ?? 5);
const GOAL_MS = 1000;
const ROW_TIMEOUT_MS = 180_000;
/** Left to the page after its first row, before its marks are read. */
const SETTLE_MS = 1500;

// Polled in the desktop window: the first row's paint time once known; else sets the watch up once the interface's page is there.
const PROBE = `
if (window.__firstRowPaintedAt) return { paintedAt: window.__firstRowPaintedAt, late: !!window.__rowSeenLate };
if (!document.getElementById('root')) return null;
if (!window.__rowWatch) {
  window.__rowWatch = true;
  if (document.querySelector('.track-row')) window.__rowSeenLate = true;
  (${watchFirstRow.toString()})();
  if (window.__rowSeenLate) requestAnimationFrame(() => { window.__firstRowPaintedAt = performance.timeOrigin + performance.now(); });
}
return { page: true };`;
const PROBE_MS = 20;

// Runs in the browser page before its own scripts: keeps the main thread's long tasks.
function watchLongTasks(): void {
  const tasks: Array<{ at: number; ms: number }> = [];
  Object.assign(window, { __longTasks: tasks });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) tasks.push({ at: performance.timeOrigin + entry.startTime, ms: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
}

/** The page's start marks and its first script's arrival, as Unix ms. */
const MARKS = `return [
  ...performance.getEntriesByType('navigation').map((entry) => ({ name: 'page-answered', at: performance.timeOrigin + entry.responseEnd })),
  ...performance.getEntriesByType('mark').filter((mark) => mark.name.startsWith('start:')).map((mark) => ({ name: mark.name.slice(6), at: performance.timeOrigin + mark.startTime })),
];`;
type Mark = { name: string; at: number };
/** Each mark's times from the process start, over the runs. */
const moments = new Map<string, Map<string, number[]>>();
function keepMarks(shell: string, marks: Mark[], startedAt: number): void {
  const shellMoments = moments.get(shell) ?? new Map<string, number[]>();
  moments.set(shell, shellMoments);
  for (const mark of marks) shellMoments.set(mark.name, [...(shellMoments.get(mark.name) ?? []), Math.round(mark.at - startedAt)]);
}

interface DesktopStart {
  firstRow: number;
  firstAnswer: number;
  late: boolean;
  /** The page's marks, as Unix ms. */
  marks: Mark[];
}

/** One start in the desktop shell; `look` runs once its first row is painted (Unix ms), before the program stops. */
async function desktopRun(catalogueHome: string, look?: (desktop: BenchDesktop, paintedAt: number, marks: Mark[]) => Promise<void>): Promise<DesktopStart> {
  const desktop = await startBenchDesktop(binary, catalogueHome);
  try {
    const deadline = Date.now() + ROW_TIMEOUT_MS;
    let answered: Promise<number> | null = null;
    for (;;) {
      const seen = await desktop.main.execute<{ paintedAt?: number; late?: boolean; page?: boolean } | null>(PROBE);
      if (seen?.page && !answered) answered = call(desktop.main, 'plugin:app|version').then(() => Date.now());
      if (seen?.paintedAt) {
        const marks = await desktop.main.execute<Mark[]>(MARKS);
        await look?.(desktop, seen.paintedAt, marks);
        return { firstRow: Math.round(seen.paintedAt - desktop.startedAt), firstAnswer: (await answered!) - desktop.startedAt, late: !!seen.late, marks: marks.map((mark) => ({ ...mark, at: mark.at - desktop.startedAt })) };
      }
      if (Date.now() > deadline) {
        writeFileSync(join(work, 'desktop-timeout.png'), await desktop.main.screenshot());
        throw new Error(`no track row in the desktop window (its picture: ${join(work, 'desktop-timeout.png')})`);
      }
      await new Promise((resolve) => setTimeout(resolve, PROBE_MS));
    }
  } finally {
    await desktop.stop();
  }
}

interface BrowserStart {
  firstRow: number;
  firstAnswer: number;
  announced: number;
  marks: Mark[];
  /** The main thread's long tasks before the first row, as "start+length" from the process start. */
  longTasks: string;
}

/**
 * One start in the browser shell in a page of its own: `prepare` runs on the
 * page before the program starts, `look` once its first row is painted (the
 * frames after it included when `settle`).
 */
async function browserRun(browser: Browser, hooks: { prepare?(page: Page): Promise<void>; look?(page: Page): Promise<void>; settle?: boolean }): Promise<BrowserStart> {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.addInitScript(watchFirstRow);
  await page.addInitScript(watchLongTasks);
  await hooks.prepare?.(page);
  const startedAt = Date.now();
  const host = await startHost(binary, { home });
  const announced = Date.now() - startedAt;
  try {
    // The page loads while the first command is answered, as when a user opens the address at once.
    const [, answer] = await Promise.all([page.goto(host.pageAddress()), host.call('plugin:app|version', {}).then(() => Date.now())]);
    await page.waitForFunction(() => (window as { __firstRowPaintedAt?: number }).__firstRowPaintedAt, null, { timeout: ROW_TIMEOUT_MS, polling: 50 });
    const paintedAt = await page.evaluate(() => (window as { __firstRowPaintedAt?: number }).__firstRowPaintedAt!);
    if (hooks.settle) await page.waitForTimeout(SETTLE_MS);
    const marks = await page.evaluate(new Function(MARKS) as () => Mark[]);
    const tasks = await page.evaluate(() => (window as unknown as { __longTasks: Array<{ at: number; ms: number }> }).__longTasks);
    await hooks.look?.(page);
    return {
      firstRow: Math.round(paintedAt - startedAt),
      firstAnswer: answer - startedAt,
      announced,
      marks: marks.map((mark) => ({ ...mark, at: mark.at - startedAt })),
      longTasks: tasks.filter((task) => task.at < paintedAt).map((task) => `${Math.round(task.at - startedAt)}+${Math.round(task.ms)}`).join(' '),
    };
  } finally {
    await page.close();
    await host.stop();
  }
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const home = freshHome(join(work, 'home'));
const catalogue = await makeBenchCatalogue(binary, home);
const browser = await launchChromium();
const firstRowMs: number[] = [];
const firstAnswerMs: number[] = [];
const announcedMs: number[] = [];
const longTasks: string[] = [];
const profile: string[] = [];
try {
  for (let run = 0; run < RUNS; run += 1) {
    const look = async (page: Page) => {
      await page.screenshot({ path: join(work, 'boot.png') });
      await keepFirstScreen(page, work);
      await keepStaticScreen(page, work);
    };
    const start = await browserRun(browser, { look: run === RUNS - 1 ? look : undefined });
    firstRowMs.push(start.firstRow);
    firstAnswerMs.push(start.firstAnswer);
    announcedMs.push(start.announced);
    keepMarks('browser', start.marks, 0);
    longTasks.push(start.longTasks);
  }
  // Profiled starts come after the measured ones: what profiling costs stays out of the figures.
  if (process.env.PROFILE === '1') {
    let session: CDPSession | null = null;
    await browserRun(browser, { prepare: async (page) => void (session = await startProfile(page)), look: async () => void profile.push(...(await stopProfile(session))) });
    for (const selectors of [false, true]) {
      const look = async () => {
        const trace = await browser.stopTracing();
        // Kept for a closer look in the browser's performance panel.
        writeFileSync(join(work, selectors ? 'boot-selectors-trace.json' : 'boot-trace.json'), trace);
        profile.push(...(selectors ? selectorLines(trace) : phaseLines(trace)));
      };
      await browserRun(browser, { prepare: (page) => startTrace(browser, page, selectors), look, settle: true });
    }
  }
} finally {
  await browser.close();
}

const desktopRowMs: number[] = [];
const desktopAnswerMs: number[] = [];
let late = 0;
for (let run = 0; run < RUNS; run += 1) {
  const start = await desktopRun(home);
  desktopRowMs.push(start.firstRow);
  desktopAnswerMs.push(start.firstAnswer);
  keepMarks('desktop', start.marks, 0);
  if (start.late) late += 1;
}
// Each start above has a home of its own, so the graphics driver compiles every shader anew, as on a
// first launch. Later launches find them in the driver's cache: kept here across starts, one to fill it.
const shaderCache = join(work, 'shader-cache');
rmSync(shaderCache, { recursive: true, force: true });
process.env.MESA_SHADER_CACHE_DIR = shaderCache;
const cachedRowMs: number[] = [];
for (let run = 0; run <= RUNS; run += 1) {
  const start = await desktopRun(home);
  if (run > 0) cachedRowMs.push(start.firstRow);
}
delete process.env.MESA_SHADER_CACHE_DIR;
if (process.env.PROFILE === '1') {
  const recording = await startPerf(join(work, 'desktop.perf.data'));
  if (!recording) profile.push('desktop shell: perf did not start, no profile');
  else {
    let processes: number[] = [];
    let span = { from: 0, to: 0 };
    await desktopRun(home, async (desktop, paintedAt, marks) => {
      processes = desktop.driver.programProcesses();
      span = { from: marks.find((mark) => mark.name === 'rows-committed')?.at ?? paintedAt, to: paintedAt };
    });
    await stopPerf(recording);
    profile.push(...perfLines(recording, processes, span.from, span.to));
  }
}

const firstRow = median(firstRowMs);
const desktopRow = median(desktopRowMs);
console.log(machineLoad());
console.log(`browser shell, ${catalogue.tracks} tracks, ${RUNS} runs from process start (ms)`);
console.log(`  address announced: ${announcedMs.join(' ')}  median ${median(announcedMs)}`);
console.log(`  first answered command: ${firstAnswerMs.join(' ')}  median ${median(firstAnswerMs)}`);
console.log(`  Library's first painted row: ${firstRowMs.join(' ')}  median ${firstRow} (goal under ${GOAL_MS} ms: ${firstRow < GOAL_MS ? 'met' : 'missed'})`);
console.log(`desktop shell, ${catalogue.tracks} tracks, ${RUNS} runs from asking WebDriver for the session, which starts the program (ms)`);
console.log(`  first command the benchmark sent answered: ${desktopAnswerMs.join(' ')}  median ${median(desktopAnswerMs)}`);
console.log(`  Library's first painted row: ${desktopRowMs.join(' ')}  median ${desktopRow} (goal under ${GOAL_MS} ms: ${desktopRow < GOAL_MS ? 'met' : 'missed'})`);
if (late > 0) console.log(`  in ${late} of the runs the row was there at the first look into the page: those times are upper bounds`);
console.log(`  with the shaders of an earlier start in the graphics driver's cache, as on later launches: ${cachedRowMs.join(' ')}  median ${median(cachedRowMs)}`);
for (const [shell, shellMoments] of moments) {
  console.log(`${shell} shell, start moments from process start, median of the runs (ms)`);
  for (const [name, times] of [...shellMoments].sort((a, b) => median(a[1]) - median(b[1]))) console.log(`  ${name}: ${median(times)}`);
}
console.log('browser shell, main-thread tasks over 50 ms before the first row (start+length ms), each run:');
for (const tasks of longTasks) console.log(`  ${tasks || 'none'}`);
for (const line of profile) console.log(line);
const medianMarks = (shell: string) => Object.fromEntries([...(moments.get(shell) ?? [])].map(([name, times]) => [name, median(times)]));
keepAppTimes(work, { browser: { firstRow, marks: medianMarks('browser') }, desktop: { firstRow: desktopRow, marks: medianMarks('desktop') } });
