// Drives the Library benchmark: makes the catalogue in one launch of the
// browser shell, then opens the page on it in the next, at 1440 x 900, and in
// the desktop shell (on a copy of the catalogue; needs a display, which run.sh
// gives), and prints each shell's keystroke times and the frames dropped
// while scrolling, each beside the same work over a plain list of the same
// rows (the machine's floor), and the rows in the DOM. BENCH_PROFILE=1 adds
// the browser shell's CPU profiles of the keystrokes, of the plain list's
// keystrokes and of the scroll.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import { cpSync } from 'node:fs';
import { join } from 'node:path';
import { generateThenMeasure } from '../common/chromium.mjs';
import { desktopPageResult } from '../common/desktopPage.mjs';
import { freshHome } from '../common/host.mjs';
import { machineLoad } from '../common/machine.mjs';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const RESULT_TIMEOUT_MS = 600_000;
// WebKitGTK under Xvfb draws without a GPU: its whole scroll takes many minutes.
const DESKTOP_TIMEOUT_MS = 3_600_000;
const CONFIG = join('.config', 'app.quillmar.desktop');
const home = freshHome(join(work, 'home'));

function report(name, result) {
  console.log(name);
  console.log(`  ${machineLoad()}`);
  console.log(`  catalogue: ${result.tracks} tracks shown on ${result.platforms} platforms`);
  console.log(`  search keystroke to updated rows, ${result.keystrokeMs.length} keystrokes (ms): ${result.keystrokeMs.join(' ')}`);
  console.log(`  median ${result.medianKeystrokeMs} ms (goal under 16 ms: ${result.medianKeystrokeMs < 16 ? 'met' : 'missed'})`);
  console.log(`  worst ${result.worstKeystrokeMs} ms (goal under 50 ms: ${result.worstKeystrokeMs < 50 ? 'met' : 'missed'})`);
  const { filtering } = result;
  console.log(`  of which working out the rows (filters, search, order; no drawing): median ${filtering.medianKeystrokeMs} ms, worst ${filtering.worstKeystrokeMs} ms (ms: ${filtering.keystrokeMs.join(' ')})`);
  if (result.phases) {
    const { renderMs, commitMs, restMs } = result.phases;
    console.log(`  a keystroke's phases (medians, React's profiling build): rendering ${renderMs} ms, the rows' commit ${commitMs} ms, ` +
      `the rest (the typed text's commit, waits between slices of work, frames) ${restMs} ms`);
  }
  const typedPlain = result.plainKeystrokes;
  console.log(`  the same keystrokes over a plain list of the same rows, refilled without React (this machine's floor): ` +
    `median ${typedPlain.medianKeystrokeMs} ms, worst ${typedPlain.worstKeystrokeMs} ms; the Library's over the floor's: ` +
    `median ${(result.medianKeystrokeMs / typedPlain.medianKeystrokeMs).toFixed(1)}x, worst ${(result.worstKeystrokeMs / typedPlain.worstKeystrokeMs).toFixed(1)}x`);
  const { plain } = result;
  const ratio = (result.droppedPercent + 1) / (plain.droppedPercent + 1);
  console.log(`  scrolling the whole list: ${result.frames} frames, ${result.droppedFrames} dropped ` +
    `(${result.droppedPercent.toFixed(1)} %; goal at most 5 %, or within 1.2x of the plain list: ` +
    `${result.droppedPercent <= 5 || ratio <= 1.2 ? 'met' : 'missed'})`);
  console.log(`  the same scroll over a plain list of the same rows (this machine's floor): ${plain.frames} frames, ` +
    `${plain.droppedFrames} dropped (${plain.droppedPercent.toFixed(1)} %); the Library's dropped share over the floor's, each plus 1 point: ${ratio.toFixed(2)}`);
  console.log(`  rows in the DOM: ${result.rowsInDom} at the top, ${result.rowsAtEnd} at the end`);
  for (const [title, lines] of Object.entries(result.profiles ?? {})) console.log(`  ${title}: ${lines.join('\n  ')}`);
}

const { result } = await generateThenMeasure(binary, home, {
  timeoutMs: RESULT_TIMEOUT_MS,
  viewport: { width: 1440, height: 900 },
  profile: process.env.BENCH_PROFILE === '1',
});
report('browser shell (Chromium)', result);
if (process.env.DISPLAY) {
  const desktopHome = freshHome(join(work, 'desktop-home'));
  cpSync(join(home, CONFIG), join(desktopHome, CONFIG), { recursive: true });
  report('desktop shell (WebKitGTK)', await desktopPageResult(binary, desktopHome, DESKTOP_TIMEOUT_MS));
} else {
  console.log('desktop shell (WebKitGTK): skipped (no display; run under xvfb-run)');
}
