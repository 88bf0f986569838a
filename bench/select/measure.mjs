// Drives the select benchmark: a host in browser mode serving page/, a
// catalogue of 10,000 tracks × 40 platforms made through the bridge by
// page/generate.js, then one select of every status row from the page,
// against Debian's sqlite3 shell (-json) on the same file and query.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { spawnSync } from 'node:child_process';
import { closeSync, openSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from '../common/chromium.mjs';
import { freshHome, startHost } from '../common/host.mjs';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const QUERY = 'SELECT * FROM track_platform_status';
const TURNS = 3;

const home = freshHome(join(work, 'home'));
const catalogue = join(home, '.config', 'app.quillmar.desktop', 'pemdro-tracks.db');

async function throughTheBridge() {
  const host = await startHost(binary, { home });
  const browser = await launchChromium();
  try {
    const page = await browser.newPage();
    await page.goto(host.pageAddress());
    return await page.evaluate(async ({ query, turns }) => {
      const db = 'sqlite:pemdro-tracks.db';
      await window.bridgeCall('plugin:sql|load', { db });
      const made = await window.generateCatalogue(window.bridgeCall);
      const selectMs = [];
      const parseMs = [];
      let rows = 0;
      for (let turn = 0; turn < turns; turn++) {
        const started = performance.now();
        const answer = await window.bridgeCall('plugin:sql|select', { db, query, values: [] });
        selectMs.push(performance.now() - started);
        parseMs.push(window.lastParseMs);
        rows = answer.length;
      }
      return { ...made, rows, selectMs, parseMs };
    }, { query: QUERY, turns: TURNS });
  } finally {
    await browser.close();
    await host.stop();
  }
}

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

const bridge = await throughTheBridge();
const shell = throughTheShell();
const best = (times) => Math.min(...times);
const ms = (value) => `${value.toFixed(0)} ms`;
console.log(`catalogue: ${bridge.statusRows} status rows (10,000 tracks × 40 platforms)`);
console.log(`bulk insert: ${bridge.statusRows} rows in ${ms(bridge.insertMs)}, ` +
  `${Math.round(bridge.statusRows / (bridge.insertMs / 1000))} rows/s (statements of ${bridge.valuesPerStatement} values)`);
console.log(`select all status rows, best of ${TURNS}:`);
console.log(`  bridge from the page  ${ms(best(bridge.selectMs)).padStart(9)}  (${bridge.rows} rows; turns ${bridge.selectMs.map(ms).join(', ')})`);
const bestTurn = bridge.selectMs.indexOf(best(bridge.selectMs));
console.log(`    of which the page parsing the answer's text: ${ms(bridge.parseMs[bestTurn])}`);
console.log(`  sqlite3 -json         ${ms(best(shell.selectMs)).padStart(9)}  (${shell.rows} rows; turns ${shell.selectMs.map(ms).join(', ')})`);
console.log(`  ratio bridge / shell  ${(best(bridge.selectMs) / best(shell.selectMs)).toFixed(2)}x (goal: at most 1.5x)`);
