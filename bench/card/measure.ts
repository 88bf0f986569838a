// Drives the card benchmark: makes the generated catalogue with 50,000 tag
// links once, opens the interface at 1440 x 900 in headless Chromium (browser
// shell) and in the desktop shell under WebDriver on an Xvfb of its own, and
// times from clicking a track's row in the Library to its card painted, for a
// run of different tracks.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { join } from 'node:path';
import { launchChromium } from '../common/chromium.mjs';
import { freshHome, startHost } from '../common/host.mjs';
import { makeBenchCatalogue } from '../common/catalogue';
import { startBenchDesktop } from '../common/desktop';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const TAG_LINKS = 50_000;
const OPENINGS = 21;
const GOAL_MS = 100;
const TIMEOUT_MS = 180_000;

/** In the page: clicks the row of the `nth` visible track and answers the ms until its card was painted. */
async function openCard(nth: number): Promise<number> {
  const rows = [...document.querySelectorAll<HTMLElement>('.track-row')];
  const row = rows[nth % rows.length];
  const selector = `.track-card[data-track="${CSS.escape(row.dataset.trackId!)}"]`;
  const shown = new Promise<void>((resolve) => {
    const observer = new MutationObserver(() => {
      if (!document.querySelector(selector)) return;
      observer.disconnect();
      resolve();
    });
    observer.observe(document.body, { childList: true, subtree: true, attributes: true, attributeFilter: ['data-track'] });
  });
  const started = performance.now();
  row.click();
  await shown;
  // The frame after the one that drew the card.
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  return performance.now() - started;
}

/** The same openings in the desktop shell. */
async function desktopOpenings(catalogueHome: string): Promise<number[]> {
  const desktop = await startBenchDesktop(binary, catalogueHome, { width: 1440, height: 900 });
  const open = (nth: number) =>
    desktop.main.executeAsync<number>(`const done = arguments[arguments.length - 1]; (${openCard.toString()})(arguments[0]).then(done, (error) => done(-1));`, nth);
  try {
    const deadline = Date.now() + TIMEOUT_MS;
    while (!(await desktop.main.execute<boolean>("return !!document.querySelector('.track-row');"))) {
      if (Date.now() > deadline) throw new Error('no track row in the desktop window');
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    await open(0);
    const times: number[] = [];
    for (let nth = 1; nth <= OPENINGS; nth += 1) {
      const ms = await open(nth);
      if (ms < 0) throw new Error('a card opening failed in the desktop window');
      times.push(Math.round(ms * 10) / 10);
    }
    return times;
  } finally {
    await desktop.stop();
  }
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const home = freshHome(join(work, 'home'));
const catalogue = await makeBenchCatalogue(binary, home, TAG_LINKS);
const browser = await launchChromium();
const host = await startHost(binary, { home });
const openMs: number[] = [];
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(host.pageAddress());
  await page.waitForSelector('.track-row', { timeout: TIMEOUT_MS });
  // One opening first, so the card's code and the catalogue's caches are warm as in use.
  await page.evaluate(openCard, 0);
  for (let nth = 1; nth <= OPENINGS; nth += 1) openMs.push(Math.round(await page.evaluate(openCard, nth) * 10) / 10);
  await page.screenshot({ path: join(work, 'card.png') });
} finally {
  await browser.close();
  await host.stop();
}

const desktopMs = await desktopOpenings(home);
const middle = median(openMs);
const desktopMiddle = median(desktopMs);
console.log(`browser shell, ${catalogue.tracks} tracks with ${catalogue.tagLinks} tag links: ${OPENINGS} tracks selected in the Library (ms)`);
console.log(`  selecting to card painted: ${openMs.join(' ')}`);
console.log(`  median ${middle} ms (goal under ${GOAL_MS} ms: ${middle < GOAL_MS ? 'met' : 'missed'})`);
console.log(`desktop shell, the same catalogue: ${OPENINGS} tracks selected in the Library (ms)`);
console.log(`  selecting to card painted: ${desktopMs.join(' ')}`);
console.log(`  median ${desktopMiddle} ms (goal under ${GOAL_MS} ms: ${desktopMiddle < GOAL_MS ? 'met' : 'missed'})`);
