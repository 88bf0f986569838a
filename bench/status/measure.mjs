// Drives the status benchmark: makes the catalogue in one launch of the
// browser shell, then opens the page on it in the next and prints the times
// of the bulk status write and of the paint stroke's commit.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { join } from 'node:path';
import { generateThenMeasure } from '../common/chromium.mjs';
import { freshHome } from '../common/host.mjs';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const RESULT_TIMEOUT_MS = 600_000;
const BULK_GOAL_MS = 1000;
const PAINT_GOAL_MS = 200;

const home = freshHome(join(work, 'home'));

const { result } = await generateThenMeasure(binary, home, { timeoutMs: RESULT_TIMEOUT_MS });

const verdict = (ms, goal) => `goal under ${goal} ms: ${ms < goal ? 'met' : 'missed'}`;
console.log(`Set status… on ${result.tracks} tracks × ${result.platforms} platforms without stored rows, ${result.bulkMs.length} runs (ms): ${result.bulkMs.join(' ')}`);
console.log(`median ${result.medianBulkMs} ms (${verdict(result.medianBulkMs, BULK_GOAL_MS)})`);
const statements = (list) => list.slice(0, 4).map(({ query, ms }) => `  ${String(ms).padStart(6)}  ${query}`).join('\n');
console.log(`its statements by kind, ms per run:\n${statements(result.bulkStatements)}`);
console.log(`paint stroke of ${result.paintCells} cells committed, ${result.paintMs.length} runs (ms): ${result.paintMs.join(' ')}`);
console.log(`median ${result.medianPaintMs} ms (${verdict(result.medianPaintMs, PAINT_GOAL_MS)})`);
console.log(`its statements by kind, ms per run:\n${statements(result.paintStatements)}`);
