// The machine's load, printed beside a benchmark's figures: a busy machine
// explains slow ones.
import { cpus, loadavg } from 'node:os';

/** "machine load: 1.2 0.9 0.7 (1, 5, 15 min) on 8 cores" */
export function machineLoad() {
  return `machine load: ${loadavg().map((load) => load.toFixed(1)).join(' ')} (1, 5, 15 min) on ${cpus().length} cores`;
}
