// A host in browser mode on a home of the benchmark's, and timed command calls
// over a socket of its main window.
import WebSocket from 'ws';
import { startHostProcess } from '../../interface/testing/hostProcess.mjs';

export { freshHome, hostEnvironment } from '../../interface/testing/hostProcess.mjs';

/**
 * Starts `binary --serve --port 0` on `home` (when none is given, a new
 * temporary one that stop() removes), `env` added to its environment, and
 * answers once the host announces its address. Rejects when the host exits before that.
 */
export async function startHost(binary, { home, env } = {}) {
  const hostProcess = await startHostProcess(binary, { home, env });
  const { address } = hostProcess;
  const token = address.searchParams.get('token');

  let opened;
  let nextId = 0;
  const host = {
    pid: hostProcess.child.pid,
    home: hostProcess.home,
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
      await hostProcess.stop();
    },
  };
  return host;
}
