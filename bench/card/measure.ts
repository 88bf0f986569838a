// Drives the card benchmark: makes the generated catalogue with 50,000 tag
// links once, opens the interface at 1440 x 900 in headless Chromium (browser
// shell) and in the desktop shell under WebDriver on an Xvfb of its own, and
// times from clicking a track's row in the Library to its card painted, for a
// run of different tracks, once the start's own work has settled. With
// BENCH_PROFILE=1 it also prints where a pick's time goes: the click's own
// render, the card's reads and render, the next frame and the one after it,
// the requests the picks sent, and in Chromium the functions that spent the
// most time themselves.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { join } from 'node:path';
import { launchChromium } from '../common/chromium.mjs';
import { startProfile, stopProfile } from '../common/cpuProfile.mjs';
import { freshHome, startHost } from '../common/host.mjs';
import { makeBenchCatalogue } from '../common/catalogue';
import { startBenchDesktop } from '../common/desktop';
import { machineLoad } from '../common/machine.mjs';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const TAG_LINKS = 50_000;
const OPENINGS = 21;
const BROWSER_GOAL_MS = 50;
const DESKTOP_GOAL_MS = 100;
const PROFILE = process.env.BENCH_PROFILE === '1';
const TIMEOUT_MS = 180_000;
// Picks are timed once the start's own work is over: a pick meeting it measures the start instead.
const QUIET_MS = 1_000;
// Under the desktop session's script timeout.
const SETTLE_CAP_MS = 45_000;

/** One pick, in ms from the click: its first commit (the placeholder or the card), the card in the page, the next frame, the frame after it. */
interface Opening {
  committed: number;
  card: number;
  framed: number;
  painted: number;
  /** The host commands the pick sent, by name. */
  commands: string[];
}

/** What `installHelpers` gives the page. */
interface PageHelpers {
  watchRequests(noted: (text: string) => void): () => void;
}

/**
 * In the page: hands `noted` the text of every host request that leaves, through
 * the page's socket in the browser shell and the script message handler in the
 * desktop shell, until the answered function is called.
 */
function watchRequests(noted: (text: string) => void): () => void {
  const socketSend = WebSocket.prototype.send;
  WebSocket.prototype.send = function (this: WebSocket, data) {
    if (typeof data === 'string') noted(data);
    return socketSend.call(this, data);
  };
  const handler = (window as unknown as { webkit?: { messageHandlers?: { ipc?: { postMessage(text: string): void } } } }).webkit?.messageHandlers?.ipc;
  const handlerPost = handler?.postMessage;
  if (handler && handlerPost) {
    handler.postMessage = (text: string) => {
      noted(text);
      return handlerPost.call(handler, text);
    };
  }
  return () => {
    WebSocket.prototype.send = socketSend;
    if (handler && handlerPost) handler.postMessage = handlerPost;
  };
}

/** The script that gives the page its helpers; run before `settle` and `openCard`. */
const installHelpers = `globalThis.watchRequests = ${watchRequests.toString()};`;

/** In the page: clicks the row of the `nth` visible track and answers when its card was committed, shown and painted. */
async function openCard(nth: number): Promise<Opening> {
  const rows = [...document.querySelectorAll<HTMLElement>('.track-row')];
  const row = rows[nth % rows.length];
  const selector = `.track-card[data-track="${CSS.escape(row.dataset.trackId!)}"]`;
  const commands: string[] = [];
  const stopWatching = (globalThis as unknown as PageHelpers).watchRequests((text) => commands.push(String(JSON.parse(text).cmd ?? '')));
  let committed = -1;
  const shown = new Promise<number>((resolve) => {
    const observer = new MutationObserver(() => {
      if (committed < 0 && (document.querySelector('.card-loading') || document.querySelector(selector))) committed = performance.now() - started;
      if (!document.querySelector(selector)) return;
      observer.disconnect();
      resolve(performance.now() - started);
    });
    observer.observe(document.body, { childList: true, subtree: true, attributes: true, attributeFilter: ['data-track'] });
  });
  const started = performance.now();
  row.click();
  const card = await shown;
  // The frame after the one that drew the card.
  let framed = 0;
  await new Promise((resolve) =>
    requestAnimationFrame(() => {
      framed = performance.now() - started;
      requestAnimationFrame(resolve);
    }),
  );
  const painted = performance.now() - started;
  stopWatching();
  return { committed, card, framed, painted, commands };
}

/**
 * In the page: settles once no host request has left for `quietMs` (the start's
 * own work, a files check, the board's seeding, is over), or after `capMs`.
 */
async function settle(quietMs: number, capMs: number): Promise<void> {
  const started = performance.now();
  let last = started;
  const stopWatching = (globalThis as unknown as PageHelpers).watchRequests(() => (last = performance.now()));
  while (performance.now() - last < quietMs && performance.now() - started < capMs) await new Promise((resolve) => setTimeout(resolve, 100));
  stopWatching();
}

/** The same openings in the desktop shell. */
async function desktopOpenings(catalogueHome: string): Promise<Opening[]> {
  const desktop = await startBenchDesktop(binary, catalogueHome, { width: 1440, height: 900 });
  const open = (nth: number) =>
    desktop.main.executeAsync<Opening | null>(`const done = arguments[arguments.length - 1]; (${openCard.toString()})(arguments[0]).then(done, (error) => done(null));`, nth);
  try {
    const deadline = Date.now() + TIMEOUT_MS;
    while (!(await desktop.main.execute<boolean>("return !!document.querySelector('.track-row');"))) {
      if (Date.now() > deadline) throw new Error('no track row in the desktop window');
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    await desktop.main.execute(installHelpers);
    await desktop.main.executeAsync(`const done = arguments[arguments.length - 1]; (${settle.toString()})(arguments[0], arguments[1]).then(done);`, QUIET_MS, SETTLE_CAP_MS);
    await open(0);
    const openings: Opening[] = [];
    for (let nth = 1; nth <= OPENINGS; nth += 1) {
      const opening = await open(nth);
      if (!opening) throw new Error('a card opening failed in the desktop window');
      openings.push(opening);
    }
    return openings;
  } finally {
    await desktop.stop();
  }
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const tenth = (ms: number) => Math.round(ms * 10) / 10;

/** The shell's figures: every pick, the median beside its goal, and with profiling the median of each phase. */
function report(shell: string, openings: readonly Opening[], goalMs: number): void {
  const painted = openings.map((opening) => tenth(opening.painted));
  const middle = median(painted);
  console.log(`${shell}: ${OPENINGS} tracks selected in the Library (ms)`);
  console.log(`  selecting to card painted: ${painted.join(' ')}`);
  console.log(`  median ${middle} ms (goal ≤ ${goalMs} ms: ${middle <= goalMs ? 'met' : 'missed'})`);
  if (!PROFILE) return;
  const phase = (of: (opening: Opening) => number) => tenth(median(openings.map(of)));
  console.log(`  median phases: click's own render ${phase((o) => o.committed)} ms, reads and the card's render ${phase((o) => o.card - o.committed)} ms, to the next frame ${phase((o) => o.framed - o.card)} ms, to the one after it ${phase((o) => o.painted - o.framed)} ms`);
  const counts = new Map<string, number>();
  for (const command of openings.flatMap((opening) => opening.commands)) counts.set(command, (counts.get(command) ?? 0) + 1);
  const sent = [...counts].map(([command, count]) => `${command} ×${count}`).join(', ');
  console.log(`  requests sent over the ${openings.length} picks: ${sent || 'none'}`);
}

const home = freshHome(join(work, 'home'));
const catalogue = await makeBenchCatalogue(binary, home, TAG_LINKS);
const browser = await launchChromium();
const host = await startHost(binary, { home });
const openings: Opening[] = [];
let profile: string[] = [];
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(host.pageAddress());
  await page.waitForSelector('.track-row', { timeout: TIMEOUT_MS });
  await page.evaluate(installHelpers);
  await page.evaluate(`(${settle.toString()})(${QUIET_MS}, ${SETTLE_CAP_MS})`);
  // One opening first, so the card's code and the catalogue's caches are warm as in use.
  await page.evaluate(openCard, 0);
  const profiling = PROFILE ? await startProfile(page) : null;
  for (let nth = 1; nth <= OPENINGS; nth += 1) openings.push(await page.evaluate(openCard, nth));
  if (profiling) profile = await stopProfile(profiling);
  await page.screenshot({ path: join(work, 'card.png') });
} finally {
  await browser.close();
  await host.stop();
}

const desktop = await desktopOpenings(home);
report(`browser shell, ${catalogue.tracks} tracks with ${catalogue.tagLinks} tag links`, openings, BROWSER_GOAL_MS);
for (const line of profile) console.log(`  ${line}`);
report('desktop shell, the same catalogue', desktop, DESKTOP_GOAL_MS);
console.log(machineLoad());
