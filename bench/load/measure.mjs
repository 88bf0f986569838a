// Drives the load benchmark: starts the browser shell with a fresh home,
// opens the benchmark page in headless Chromium, and prints the median whole
// load beside the median of its raw selects.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { join } from 'node:path';
import { generateThenMeasure } from '../common/chromium.mjs';
import { freshHome } from '../common/host.mjs';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const RESULT_TIMEOUT_MS = 600_000;

const home = freshHome(join(work, 'home'));

const { generated, result } = await generateThenMeasure(binary, home, { timeoutMs: RESULT_TIMEOUT_MS });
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
