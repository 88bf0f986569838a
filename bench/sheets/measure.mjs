// Drives the sheets benchmark: for each format, read_spreadsheet_sheet from
// the benchmark page in headless Chromium (browser shell) and in the desktop
// shell, each on a host of its own, against SheetJS in Node reading the same
// file (sheetjs_read.cjs), in the same run. Memory is the host's growth: its
// peak after the read over an idle host's peak.
//   usage: node measure.mjs QUILLMAR_BINARY SHEETS_FOLDER
import { spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../common/chromium.mjs';
import { desktopPageResult, peakMb } from '../common/desktopPage.mjs';
import { machineLoad } from '../common/machine.mjs';
import { freshHome, startHost } from '../common/host.mjs';

const [binary, folder] = process.argv.slice(2);
if (!binary || !folder) throw new Error('usage: node measure.mjs QUILLMAR_BINARY SHEETS_FOLDER');
const FORMATS = ['xlsx', 'xlsb', 'ods'];
const TIMEOUT_MS = 300_000;
const here = dirname(fileURLToPath(import.meta.url));

function sheetjs(format) {
  const run = spawnSync('node', ['--max-old-space-size=8192', join(here, 'sheetjs_read.cjs'), join(folder, `tracks.${format}`), 'Tracks'], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`SheetJS failed: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

async function browserShell(browser, format) {
  const host = await startHost(binary);
  try {
    const page = await browser.newPage();
    await page.goto(host.pageAddress());
    await page.waitForFunction(() => window.readSheet);
    const idleMb = peakMb(host.pid);
    const result = await page.evaluate((f) => window.readSheet(f), format);
    return { ...result, grownMb: peakMb(host.pid) - idleMb };
  } finally {
    await host.stop();
  }
}

// The desktop page reads what the folder's "desktop-read" names.
async function desktopShell(what) {
  writeFileSync(join(folder, 'desktop-read'), what);
  return desktopPageResult(binary, freshHome(join(folder, 'desktop-home')), TIMEOUT_MS);
}

const peers = Object.fromEntries(FORMATS.map((format) => [format, sheetjs(format)]));
const browser = await launchChromium();
const browserRuns = {};
try {
  for (const format of FORMATS) browserRuns[format] = await browserShell(browser, format);
} finally {
  await browser.close();
}
const display = Boolean(process.env.DISPLAY);
const desktopRuns = {};
if (display) {
  const idle = await desktopShell('idle');
  for (const format of FORMATS) {
    const run = await desktopShell(format);
    desktopRuns[format] = { ...run, grownMb: run.hostPeakMb - idle.hostPeakMb, webGrownMb: run.webPeakMb - idle.webPeakMb };
  }
}

const cell = (value, width, digits = 0) => value.toFixed(digits).padStart(width);
console.log('reading the 100,000 x 20 sheet; memory: host growth over an idle host against SheetJS\'s peak');
console.log(`${'shell'.padEnd(26)}${'format'.padEnd(7)}${'ours_ms'.padStart(9)}${'sheetjs_ms'.padStart(11)}${'ratio'.padStart(7)}` +
  `${'ours_MB'.padStart(9)}${'sheetjs_MB'.padStart(11)}${'ratio'.padStart(7)}`);
for (const [shell, runs] of [['browser shell (Chromium)', browserRuns], ['desktop shell (WebKitGTK)', desktopRuns]]) {
  for (const format of Object.keys(runs)) {
    const ours = runs[format], peer = peers[format], peerMb = peer.peakKb / 1024;
    if (ours.rows !== peer.rows) console.error(`${shell} ${format}: ${ours.rows} rows against SheetJS's ${peer.rows}`);
    console.log(`${shell.padEnd(26)}${format.padEnd(7)}${cell(ours.ms, 9)}${cell(peer.ms, 11)}${cell(ours.ms / peer.ms, 7, 2)}` +
      `${cell(ours.grownMb, 9)}${cell(peerMb, 11)}${cell(ours.grownMb / peerMb, 7, 2)}` +
      (ours.webGrownMb !== undefined ? `   web process grew ${ours.webGrownMb.toFixed(0)} MB` : ''));
  }
}
if (!display) console.log('desktop shell (WebKitGTK): skipped (no display; run under xvfb-run)');
console.log(machineLoad());
console.log('goal: at most 0.25x SheetJS\'s time and 0.1x its memory');
