// Ours: read_audio on every path listed in LIST (one a line) through a host in
// browser mode, in batches of 200 as the folder window asks, best of RUNS
// after one warming pass. Prints {ms, files, known} as JSON (known: files
// answered with a length above 0).
// Usage: node read_audio.mjs HOST_BINARY LIST RUNS
import { readFileSync } from 'node:fs';
import { startHost } from '../common/host.mjs';

const BATCH = 200;
const [binary, list, runs] = process.argv.slice(2);
const paths = readFileSync(list, 'utf8').split('\n').filter(Boolean);
const host = await startHost(binary);
let best = Infinity;
let known = 0;
for (let run = 0; run <= Number(runs); run++) {
  let ms = 0;
  known = 0;
  for (let at = 0; at < paths.length; at += BATCH) {
    const answer = await host.call('read_audio', { paths: paths.slice(at, at + BATCH) });
    ms += answer.ms;
    known += answer.ok.filter((file) => file.duration_secs > 0).length;
  }
  if (run > 0) best = Math.min(best, ms);
}
await host.stop();
console.log(JSON.stringify({ ms: best, files: paths.length, known }));
