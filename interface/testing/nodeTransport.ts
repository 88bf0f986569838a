// Node (tests only): a ws connection to a host in browser mode, carrying the
// launch token and the host's own origin as a browser tab would.
import WebSocket from 'ws';
import { socketTransport } from '../shell/transport/socket';
import type { Transport } from '../shell/transport/transport';

export function nodeTransport(
  origin: string,
  token: string,
  label: string,
  onLost: () => void,
): Transport {
  const address = `${origin.replace(/^http/, 'ws')}/ipc?window=${label}&token=${token}&bulk=1`;
  const socket = new WebSocket(address, { origin, maxPayload: 0 });
  return socketTransport(socket as unknown as Parameters<typeof socketTransport>[0], label, {
    localFileAddress: (path) => `${origin}/asset/${encodeURIComponent(path)}?token=${token}`,
    bulkAddress: (name) => `${origin}/bulk/${name}?token=${token}`,
    onLost,
    deliver: setImmediate,
  });
}
