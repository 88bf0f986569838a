// Drives the select benchmark in both shells: a host serving the built page, a
// catalogue of 10,000 tracks × 40 platforms made through the bridge by
// page/generate.ts, then selects of every status row from the page (as rows,
// and in columns through the interface's select),
// against Debian's sqlite3 shell (-json) on the same file and query. The
// desktop shell needs a display (run.sh gives it one).
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { spawnSync } from 'node:child_process';
import { closeSync, openSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from '../common/chromium.mjs';
import { desktopPageResult, peakMb } from '../common/desktopPage.mjs';
import { machineLoad } from '../common/machine.mjs';
import { freshHome, startHost } from '../common/host.mjs';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const QUERY = 'SELECT * FROM track_platform_status';
const TURNS = 3;

const home = freshHome(join(work, 'home'));
const catalogue = join(home, '.config', 'app.quillmar.desktop', 'pemdro-tracks.db');
const DESKTOP_TIMEOUT_MS = 900_000;

async function browserShell() {
  const host = await startHost(binary, { home });
  const browser = await launchChromium();
  try {
    const page = await browser.newPage();
    await page.goto(host.pageAddress());
    const result = await page.evaluate((params) => window.runSelect(params), { query: QUERY, turns: TURNS });
    return { ...result, hostPeakMb: peakMb(host.pid) };
  } finally {
    await browser.close();
    await host.stop();
  }
}

// The desktop page runs the same turns on load and logs its result.
const desktopShell = () => desktopPageResult(binary, freshHome(join(work, 'desktop-home')), DESKTOP_TIMEOUT_MS);

function throughTheShell() {
  const counted = spawnSync('sqlite3', ['-json', catalogue, `SELECT count(*) AS n FROM (${QUERY})`], { encoding: 'utf8' });
  if (counted.status !== 0) throw new Error(`sqlite3 failed: ${counted.stderr}`);
  const rows = JSON.parse(counted.stdout)[0].n;
  const selectMs = [];
  for (let turn = 0; turn < TURNS; turn++) {
    const sink = openSync('/dev/null', 'w');
    const started = process.hrtime.bigint();
    const run = spawnSync('sqlite3', ['-json', catalogue, QUERY], { stdio: ['ignore', sink, 'pipe'] });
    selectMs.push(Number(process.hrtime.bigint() - started) / 1e6);
    closeSync(sink);
    if (run.status !== 0) throw new Error(`sqlite3 failed: ${run.stderr}`);
  }
  return { rows, selectMs };
}

const bridge = await browserShell();
const shell = throughTheShell();
const best = (times) => Math.min(...times);
const ms = (value) => `${value.toFixed(0)} ms`;
const mb = (value) => (value == null ? 'n/a' : `${value.toFixed(0)} MB`);
console.log(`catalogue: ${bridge.statusRows} status rows (10,000 tracks × 40 platforms)`);
console.log(`bulk insert: ${bridge.statusRows} rows in ${ms(bridge.insertMs)}, ` +
  `${Math.round(bridge.statusRows / (bridge.insertMs / 1000))} rows/s (statements of ${bridge.valuesPerStatement} values)`);
console.log(`select all status rows, best of ${TURNS}:`);
console.log(`  sqlite3 -json         ${ms(best(shell.selectMs)).padStart(9)}  (${shell.rows} rows; turns ${shell.selectMs.map(ms).join(', ')})`);

// Printed as soon as each shell is done: the desktop run takes minutes.
function report(name, run) {
  const shellBest = best(shell.selectMs);
  console.log(`  ${name}  (${run.rows} rows)`);
  for (const [form, times] of [['as rows', run.rowsMs], ['in columns (select)', run.columnsMs]]) {
    console.log(`    ${form.padEnd(22)} ${ms(best(times)).padStart(9)}  ratio to sqlite3 -json ${(best(times) / shellBest).toFixed(2)}x (goal: at most 1.5x; turns ${times.map(ms).join(', ')})`);
  }
  console.log(`    of which turning columns into rows: ${ms(best(run.turningMs))}`);
  console.log(`    ${machineLoad()}`);
  console.log(`    peak memory: host ${mb(run.hostPeakMb)}${run.webPeakMb !== undefined ? `, web process ${mb(run.webPeakMb)}` : ''}`);
}

report('browser shell (Chromium)', bridge);
if (process.env.DISPLAY) report('desktop shell (WebKitGTK)', await desktopShell());
else console.log('  desktop shell (WebKitGTK): skipped (no display; run under xvfb-run)');
