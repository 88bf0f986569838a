// Drives the load benchmark: makes the catalogue in one launch of the browser
// shell, then opens the benchmark page on it in headless Chromium and in the
// desktop shell (on a copy of the catalogue; needs a display, which run.sh
// gives), and prints each shell's median whole load beside the median of its
// raw selects.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { cpSync } from 'node:fs';
import { join } from 'node:path';
import { generateThenMeasure } from '../common/chromium.mjs';
import { desktopPageResult } from '../common/desktopPage.mjs';
import { machineLoad } from '../common/machine.mjs';
import { freshHome } from '../common/host.mjs';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const RESULT_TIMEOUT_MS = 600_000;
const GOAL_MS = 400;
const CONFIG = join('.config', 'app.quillmar.desktop');

const home = freshHome(join(work, 'home'));

function report(name, result) {
  const ratio = result.medianLoadMs / result.medianRawMs;
  console.log(name);
  console.log(`  reloadCatalog, ${result.statements} statements, ${result.loadMs.length} runs (ms): ${result.loadMs.join(' ')}`);
  console.log(`  raw selects of the same statements (ms):        ${result.rawMs.join(' ')}`);
  console.log(`  median whole load ${result.medianLoadMs} ms, median raw selects ${result.medianRawMs} ms, ratio ${ratio.toFixed(2)}`);
  console.log(`  of which loadCatalogTracks: median ${result.medianTracksLoadMs} ms, its statements alone ${result.medianTracksQueriesMs} ms`);
  console.log(`  building the track records alone: median ${result.medianTracksBuildMs} ms; the name entries ${result.medianNameEntriesMs} ms`);
  console.log(`  every statement's answer arriving: median ${result.medianRoundTripsMs} ms; the select wrapper reading them ${result.medianDecodeMs} ms`);
  console.log('  slowest statements, each alone (median ms):');
  for (const { ms, query } of result.slowestAlone) console.log(`    ${String(ms).padStart(6)}  ${query}`);
  if (result.hostPeakMb) console.log(`  peak memory: host ${result.hostPeakMb.toFixed(0)} MB, web process ${result.webPeakMb.toFixed(0)} MB`);
  console.log(`  ${machineLoad()}`);
  console.log(`  goal: ratio under 1.3 (${ratio < 1.3 ? 'met' : 'missed'}), whole load under ${GOAL_MS} ms (${result.medianLoadMs < GOAL_MS ? 'met' : 'missed'})`);
}

const { generated, result } = await generateThenMeasure(binary, home, { timeoutMs: RESULT_TIMEOUT_MS });
console.log(`catalogue: ${result.tracks} tracks, ${result.platforms} platforms, ${result.statusRows} status rows ` +
  `(generated in ${generated.generationMs} ms)`);
report('browser shell (Chromium)', result);
if (process.env.DISPLAY) {
  const desktopHome = freshHome(join(work, 'desktop-home'));
  cpSync(join(home, CONFIG), join(desktopHome, CONFIG), { recursive: true });
  report('desktop shell (WebKitGTK)', await desktopPageResult(binary, desktopHome, RESULT_TIMEOUT_MS));
} else {
  console.log('desktop shell (WebKitGTK): skipped (no display; run under xvfb-run)');
}
