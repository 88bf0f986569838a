// Ours: read_spreadsheet_sheet through a host in browser mode, timed from the
// request to the answer at this end, with the host's peak memory before and
// after. Prints {ms, baselineKb, peakKb, rows} as JSON.
// Usage: node quillmar_read.mjs HOST_BINARY FILE SHEET
import { readFileSync } from 'node:fs';
import { startHost } from '../common/host.mjs';

const [binary, file, sheet] = process.argv.slice(2);
const host = await startHost(binary);
const peakKb = () => Number(/VmHWM:\s+(\d+)/.exec(readFileSync(`/proc/${host.pid}/status`, 'utf8'))[1]);
await host.connect();
const baselineKb = peakKb();
const { ok, ms } = await host.call('read_spreadsheet_sheet', { path: file, sheet });
const result = { ms, baselineKb, peakKb: peakKb(), rows: ok.rows.length };
await host.stop();
console.log(JSON.stringify(result));
