// Drives the Library benchmark: makes the catalogue in one launch of the
// browser shell, then opens the page on it in the next, at 1440 x 900, and
// prints the keystroke times, the frames dropped while scrolling and the rows
// in the DOM.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { join } from 'node:path';
import { generateThenMeasure } from '../common/chromium.mjs';
import { freshHome } from '../common/host.mjs';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const RESULT_TIMEOUT_MS = 600_000;
const home = freshHome(join(work, 'home'));

const { result } = await generateThenMeasure(binary, home, { timeoutMs: RESULT_TIMEOUT_MS, viewport: { width: 1440, height: 900 } });

console.log(`catalogue: ${result.tracks} tracks shown on ${result.platforms} platforms`);
console.log(`search keystroke to updated rows, ${result.keystrokeMs.length} keystrokes (ms): ${result.keystrokeMs.join(' ')}`);
console.log(`median ${result.medianKeystrokeMs} ms (goal under 16 ms: ${result.medianKeystrokeMs < 16 ? 'met' : 'missed'})`);
console.log(`scrolling the whole list: ${result.frames} frames, ${result.droppedFrames} dropped ` +
  `(${result.droppedPercent.toFixed(1)} %; goal at most 5 %: ${result.droppedPercent <= 5 ? 'met' : 'missed'})`);
console.log(`rows in the DOM: ${result.rowsInDom} at the top, ${result.rowsAtEnd} at the end`);
