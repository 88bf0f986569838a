// Drives the boot benchmark in the browser shell: makes the generated
// catalogue once, then in each run starts the host and opens the interface in
// headless Chromium at 1440 x 900, and prints the time from the process start
// to the Library's first painted row beside the time to the first answered
// command of the same run.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { join } from 'node:path';
import { launchChromium } from '../common/chromium.mjs';
import { freshHome, startHost } from '../common/host.mjs';
import { makeBenchCatalogue } from '../common/catalogue';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const RUNS = Number(process.env.RUNS ?? 5);
const GOAL_MS = 1500;
const ROW_TIMEOUT_MS = 60_000;

// Runs in the page before its own scripts: notes the time of the frame after the first track row appeared.
function watchFirstRow(): void {
  const note = () => requestAnimationFrame(() => requestAnimationFrame(() => Object.assign(window, { __firstRowPaintedAt: performance.timeOrigin + performance.now() })));
  const observer = new MutationObserver(() => {
    if (!document.querySelector('.track-row')) return;
    observer.disconnect();
    note();
  });
  observer.observe(document, { childList: true, subtree: true });
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const home = freshHome(join(work, 'home'));
const catalogue = await makeBenchCatalogue(binary, home);
const browser = await launchChromium();
const firstRowMs: number[] = [];
const firstAnswerMs: number[] = [];
const announcedMs: number[] = [];
try {
  for (let run = 0; run < RUNS; run += 1) {
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
    page.on('pageerror', (error) => console.error('page error:', error.message));
    await page.addInitScript(watchFirstRow);
    const startedAt = Date.now();
    const host = await startHost(binary, { home });
    announcedMs.push(Date.now() - startedAt);
    try {
      // The page loads while the first command is answered, as when a user opens the address at once.
      const [, answer] = await Promise.all([page.goto(host.pageAddress()), host.call('plugin:app|version', {}).then(() => Date.now())]);
      await page.waitForFunction(() => (window as { __firstRowPaintedAt?: number }).__firstRowPaintedAt, null, { timeout: ROW_TIMEOUT_MS, polling: 50 });
      const paintedAt = await page.evaluate(() => (window as { __firstRowPaintedAt?: number }).__firstRowPaintedAt!);
      firstRowMs.push(Math.round(paintedAt - startedAt));
      firstAnswerMs.push(answer - startedAt);
      if (run === RUNS - 1) await page.screenshot({ path: join(work, 'boot.png') });
    } finally {
      await page.close();
      await host.stop();
    }
  }
} finally {
  await browser.close();
}

const firstRow = median(firstRowMs);
console.log(`browser shell, ${catalogue.tracks} tracks, ${RUNS} runs from process start (ms)`);
console.log(`  address announced: ${announcedMs.join(' ')}  median ${median(announcedMs)}`);
console.log(`  first answered command: ${firstAnswerMs.join(' ')}  median ${median(firstAnswerMs)}`);
console.log(`  Library's first painted row: ${firstRowMs.join(' ')}  median ${firstRow} (goal under ${GOAL_MS} ms: ${firstRow < GOAL_MS ? 'met' : 'missed'})`);
