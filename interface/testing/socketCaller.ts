// Raw command calls over one host socket (the ws package), for suites that
// look at the wire messages themselves rather than at callCommand's values.
import WebSocket from 'ws';

export type SocketCall = (cmd: string, args: unknown) => Promise<Record<string, unknown>>;

/**
 * Opens the main window's socket to the host at `origin` with its token, asking
 * for large answers by name when `bulk`, and answers it with a caller that
 * sends {id, cmd, args, window: "main"} and answers the message carrying that id.
 * Rejects when the socket cannot open.
 */
export async function openSocketCaller(
  origin: string,
  token: string,
  { bulk }: { bulk: boolean },
): Promise<{ socket: WebSocket; call: SocketCall }> {
  const address = `${origin.replace(/^http/, 'ws')}/ipc?window=main&token=${token}${bulk ? '&bulk=1' : ''}`;
  const socket = new WebSocket(address, { origin, maxPayload: 0 });
  await new Promise((resolve, reject) => {
    socket.once('open', resolve);
    socket.once('error', reject);
  });
  let nextId = 1;
  const call: SocketCall = (cmd, args) => {
    const id = nextId++;
    return new Promise((resolve) => {
      const onMessage = (data: WebSocket.RawData) => {
        const message = JSON.parse(data.toString());
        if (message.id !== id) return;
        socket.off('message', onMessage);
        resolve(message);
      };
      socket.on('message', onMessage);
      socket.send(JSON.stringify({ id, cmd, args, window: 'main' }));
    });
  };
  return { socket, call };
}
