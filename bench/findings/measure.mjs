// Drives the findings page in headless Chromium on the browser shell and
// prints, for folder findings and the files check at start over 200,000
// files sent through the scan worker, and for the findings on the page's own
// thread as before, the time to the answer and the longest the main thread
// was held.
//   usage: node measure.mjs QUILLMAR_BINARY
import { launchChromium, pageResult } from '../common/chromium.mjs';
import { startHost } from '../common/host.mjs';
import { machineLoad } from '../common/machine.mjs';

const [binary] = process.argv.slice(2);
if (!binary) throw new Error('usage: node measure.mjs QUILLMAR_BINARY');
const RESULT_TIMEOUT_MS = 600_000;

const browser = await launchChromium();
const host = await startHost(binary);
let result;
try {
  result = await pageResult(browser, host.pageAddress(), RESULT_TIMEOUT_MS);
} finally {
  await host.stop();
  await browser.close();
}
console.log(`in the page, through the scan worker unless told, ${result.files.toLocaleString('en')} audio files:`);
const runs = [
  ['folder findings', result.findings],
  ['files check at start', result.filesCheck],
  ['folder findings on the page thread, as before the worker', result.findingsInPlace],
];
for (const [name, run] of runs) {
  console.log(
    `${name}: ${run.ms} ms to the answer (${run.answered.toLocaleString('en')} ${name.includes('findings') ? 'findings' : 'changes'}); longest main-thread task ${run.longestTaskMs} ms ` +
      `(goal at most 100 ms: ${run.longestTaskMs <= 100 ? 'met' : 'missed'}), longest frame gap ${run.longestFrameGapMs} ms, tasks over 100 ms: ${run.tasksOver100Ms}`,
  );
}
console.log(machineLoad());
