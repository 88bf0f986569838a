// Drives the Library benchmark: makes the catalogue in one launch of the
// browser shell, then opens the page on it in the next, at 1440 x 900, and
// prints the keystroke times, the frames dropped while scrolling and the rows
// in the DOM.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { join } from 'node:path';
import { generateThenMeasure } from '../common/chromium.mjs';
import { freshHome } from '../common/host.mjs';
import { machineLoad } from '../common/machine.mjs';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const RESULT_TIMEOUT_MS = 600_000;
const home = freshHome(join(work, 'home'));

const { result } = await generateThenMeasure(binary, home, { timeoutMs: RESULT_TIMEOUT_MS, viewport: { width: 1440, height: 900 } });

console.log(machineLoad());
console.log(`catalogue: ${result.tracks} tracks shown on ${result.platforms} platforms`);
console.log(`search keystroke to updated rows, ${result.keystrokeMs.length} keystrokes (ms): ${result.keystrokeMs.join(' ')}`);
console.log(`median ${result.medianKeystrokeMs} ms (goal under 16 ms: ${result.medianKeystrokeMs < 16 ? 'met' : 'missed'})`);
console.log(`worst ${result.worstKeystrokeMs} ms (goal under 50 ms: ${result.worstKeystrokeMs < 50 ? 'met' : 'missed'})`);
const { plain } = result;
const ratio = (result.droppedPercent + 1) / (plain.droppedPercent + 1);
console.log(`scrolling the whole list: ${result.frames} frames, ${result.droppedFrames} dropped ` +
  `(${result.droppedPercent.toFixed(1)} %; goal at most 5 %, or within 1.2x of the plain list: ` +
  `${result.droppedPercent <= 5 || ratio <= 1.2 ? 'met' : 'missed'})`);
console.log(`the same scroll over a plain list of the same rows (this machine's floor): ${plain.frames} frames, ` +
  `${plain.droppedFrames} dropped (${plain.droppedPercent.toFixed(1)} %); the Library's dropped share over the floor's, each plus 1 point: ${ratio.toFixed(2)}`);
console.log(`rows in the DOM: ${result.rowsInDom} at the top, ${result.rowsAtEnd} at the end`);
