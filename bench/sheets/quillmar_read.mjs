// Ours: read_spreadsheet_sheet through a host in browser mode, timed from the
// request to the answer at this end, with the host's peak memory before and
// after. Prints {ms, baselineKb, peakKb, rows} as JSON.
// Usage: node quillmar_read.mjs HOST_BINARY FILE SHEET
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import WebSocket from 'ws';

const [binary, file, sheet] = process.argv.slice(2);
const home = mkdtempSync(join(tmpdir(), 'quillmar-bench-'));
const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_DATA_HOME: join(home, '.local/share') };
delete env.DISPLAY;
delete env.WAYLAND_DISPLAY;
const host = spawn(binary, ['--serve', '--port', '0'], { env, stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((resolve, reject) => {
  let seen = '';
  host.stdout.on('data', (chunk) => {
    seen += chunk;
    const match = /quillmar serving at (\S+)/.exec(seen);
    if (match) resolve(new URL(match[1]));
  });
  host.on('exit', (code) => reject(new Error(`host exited with ${code}`)));
});

const peakKb = () => Number(/VmHWM:\s+(\d+)/.exec(readFileSync(`/proc/${host.pid}/status`, 'utf8'))[1]);
const socket = new WebSocket(`ws://${address.host}/ipc?window=main&token=${address.searchParams.get('token')}`, {
  origin: address.origin,
  maxPayload: 0,
});
await new Promise((resolve) => socket.once('open', resolve));
const baselineKb = peakKb();
const started = process.hrtime.bigint();
const answer = await new Promise((resolve, reject) => {
  socket.on('message', (data) => {
    const message = JSON.parse(data.toString());
    if (message.id !== 1) return;
    if ('err' in message) reject(new Error(message.err));
    else resolve(message.ok);
  });
  socket.send(JSON.stringify({ id: 1, cmd: 'read_spreadsheet_sheet', args: { path: file, sheet }, window: 'main' }));
});
const ms = Number(process.hrtime.bigint() - started) / 1e6;
const result = { ms, baselineKb, peakKb: peakKb(), rows: answer.rows.length };
socket.close();
host.kill('SIGTERM');
await new Promise((resolve) => host.once('exit', resolve));
rmSync(home, { recursive: true, force: true });
console.log(JSON.stringify(result));
