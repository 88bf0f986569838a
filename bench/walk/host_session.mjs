// One host in browser mode with a temporary home, and timed command calls over
// a socket of the main window. Shared by the walk and durations benchmarks.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import WebSocket from 'ws';

export async function startHost(binary) {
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
  const socket = new WebSocket(`ws://${address.host}/ipc?window=main&token=${address.searchParams.get('token')}`, {
    origin: address.origin,
    maxPayload: 0,
  });
  await new Promise((resolve) => socket.once('open', resolve));

  let nextId = 0;
  return {
    /** Sends one command and answers {ok, ms}: the time from sending to the parsed answer. */
    call(cmd, args) {
      const id = ++nextId;
      const started = process.hrtime.bigint();
      return new Promise((resolve, reject) => {
        const onMessage = (data) => {
          const message = JSON.parse(data.toString());
          if (message.id !== id || !('ok' in message || 'err' in message)) return;
          socket.off('message', onMessage);
          const ms = Number(process.hrtime.bigint() - started) / 1e6;
          if ('err' in message) reject(new Error(`${cmd}: ${message.err}`));
          else resolve({ ok: message.ok, ms });
        };
        socket.on('message', onMessage);
        socket.send(JSON.stringify({ id, cmd, args, window: 'main' }));
      });
    },
    async stop() {
      socket.close();
      host.kill('SIGTERM');
      await new Promise((resolve) => host.once('exit', resolve));
      rmSync(home, { recursive: true, force: true });
    },
  };
}
