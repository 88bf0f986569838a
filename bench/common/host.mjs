// A host in browser mode on a home of the benchmark's, and timed command calls
// over a socket of its main window.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import WebSocket from 'ws';

const STOP_GRACE_MS = 5000;

/** The environment of a host whose home and XDG folders are in `home`; without a display unless `display`. */
export function hostEnvironment(home, { display = false } = {}) {
  const env = {
    ...process.env,
    HOME: home,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_CACHE_HOME: join(home, '.cache'),
  };
  if (!display) {
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
  }
  return env;
}

/** Empties the folder `home` (making it when missing) and answers it. Throws when it cannot. */
export function freshHome(home) {
  rmSync(home, { recursive: true, force: true });
  mkdirSync(home, { recursive: true });
  return home;
}

/**
 * Starts `binary --serve --port 0` on `home` (when none is given, a new
 * temporary one that stop() removes) and answers once the host announces its
 * address. Rejects when the host exits before that.
 */
export async function startHost(binary, { home } = {}) {
  const temporary = home === undefined;
  const folder = home ?? mkdtempSync(join(tmpdir(), 'quillmar-bench-'));
  const child = spawn(binary, ['--serve', '--port', '0'], { env: hostEnvironment(folder), stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    let seen = '';
    child.stdout.on('data', (chunk) => {
      seen += chunk;
      const match = /quillmar serving at (\S+)/.exec(seen);
      if (match) resolve(new URL(match[1]));
    });
    child.once('exit', (code) => reject(new Error(`host exited with ${code}`)));
  });
  const token = address.searchParams.get('token');

  let opened;
  let nextId = 0;
  const host = {
    pid: child.pid,
    home: folder,
    /** The served index.html with the host's token, `query` ("&name=value…") after it. */
    pageAddress(query = '') {
      return `${address.origin}/index.html?token=${token}${query}`;
    },
    /** Opens the main window's socket, once; later calls answer the same one. */
    connect() {
      opened ??= new Promise((resolve, reject) => {
        const socket = new WebSocket(`ws://${address.host}/ipc?window=main&token=${token}`, { origin: address.origin, maxPayload: 0 });
        socket.once('open', () => resolve(socket));
        socket.once('error', reject);
      });
      return opened;
    },
    /** Sends one command and answers {ok, ms}: the time from sending to the parsed answer. Rejects with the host's error. */
    async call(cmd, args) {
      const socket = await host.connect();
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
    /** Asks the host to quit (killing it when it lingers), waits for it, and removes a temporary home. */
    async stop() {
      if (opened) (await opened).close();
      if (child.exitCode === null && child.signalCode === null) {
        await new Promise((done) => {
          const kill = setTimeout(() => child.kill('SIGKILL'), STOP_GRACE_MS);
          child.once('exit', () => { clearTimeout(kill); done(); });
          child.kill('SIGTERM');
        });
      }
      if (temporary) rmSync(folder, { recursive: true, force: true });
    },
  };
  return host;
}
