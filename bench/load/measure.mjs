// Drives the load benchmark: starts the browser shell with a fresh home,
// opens the benchmark page in headless Chromium, and prints the median whole
// load beside the median of its raw selects.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { spawn } from 'node:child_process';
import { mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const RESULT_TIMEOUT_MS = 600_000;

const home = join(work, 'home');
rmSync(home, { recursive: true, force: true });
mkdirSync(home, { recursive: true });
const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_DATA_HOME: join(home, '.local/share') };
delete env.DISPLAY;
delete env.WAYLAND_DISPLAY;

// One run of the page in a host started on the benchmark's home.
async function pageRun(browser, phase) {
  const child = spawn(binary, ['--serve', '--port', '0'], { env, stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const address = await new Promise((resolve, reject) => {
      let seen = '';
      child.stdout.on('data', (chunk) => {
        seen += chunk;
        const found = seen.match(/quillmar serving at (http:\/\/127\.0\.0\.1:\d+)\/\?token=(\w+)/);
        if (found) resolve(`${found[1]}/index.html?token=${found[2]}&phase=${phase}`);
      });
      child.once('exit', (code) => reject(new Error(`host exited with ${code}`)));
    });
    const page = await browser.newPage();
    page.on('pageerror', (error) => console.error('page error:', error.message));
    await page.goto(address);
    await page.waitForFunction(() => window.__benchResult, null, { timeout: RESULT_TIMEOUT_MS, polling: 250 });
    const answer = await page.evaluate(() => window.__benchResult);
    await page.close();
    if (answer.error) throw new Error(answer.error);
    return answer;
  } finally {
    await new Promise((resolve) => {
      child.once('exit', resolve);
      child.kill('SIGTERM');
    });
  }
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_FLAGS });
let generated, result;
try {
  // The catalogue is made in one launch and measured in the next, as a user
  // opens the application on a catalogue that exists.
  generated = await pageRun(browser, 'generate');
  result = await pageRun(browser, 'measure');
} finally {
  await browser.close();
}
result.generationMs = generated.generationMs;


const ratio = result.medianLoadMs / result.medianRawMs;
console.log(`catalogue: ${result.tracks} tracks, ${result.platforms} platforms, ${result.statusRows} status rows ` +
  `(generated in ${result.generationMs} ms)`);
console.log(`reloadCatalog, ${result.statements} statements, ${result.loadMs.length} runs (ms): ${result.loadMs.join(' ')}`);
console.log(`raw selects of the same statements (ms):        ${result.rawMs.join(' ')}`);
console.log(`median whole load ${result.medianLoadMs} ms, median raw selects ${result.medianRawMs} ms, ratio ${ratio.toFixed(2)}`);
console.log(`of which loadCatalogTracks: median ${result.medianTracksLoadMs} ms, its twelve statements alone ${result.medianTracksQueriesMs} ms`);
console.log(`building the track records alone: median ${result.medianTracksBuildMs} ms`);
console.log('slowest statements, each alone (median ms):');
for (const { ms, query } of result.slowestAlone) console.log(`  ${String(ms).padStart(6)}  ${query}`);
console.log(`goal: ratio under 1.3 (${ratio < 1.3 ? 'met' : 'missed'}), whole load under 400 ms (${result.medianLoadMs < 400 ? 'met' : 'missed'})`);
