// Ours: index_place on TREE through a host in browser mode, timed from the
// request to the parsed answer, best of RUNS after one warming call. Prints
// {ms, audio} as JSON.
// Usage: node index_place.mjs HOST_BINARY TREE RUNS
import { startHost } from '../common/host.mjs';

const [binary, tree, runs] = process.argv.slice(2);
const host = await startHost(binary);
let best = Infinity;
let audio = 0;
for (let run = 0; run <= Number(runs); run++) {
  const { ok, ms } = await host.call('index_place', { path: tree });
  if (ok.incomplete) throw new Error(`the walk stopped at ${ok.incomplete}`);
  audio = ok.audio.length;
  if (run > 0) best = Math.min(best, ms);
}
await host.stop();
console.log(JSON.stringify({ ms: best, audio }));
