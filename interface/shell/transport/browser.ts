// The browser shell: the page talks to the host over a WebSocket on its own
// origin; the launch token travels as a cookie.
import { socketTransport } from './socket';
import { labelFromQuery, type Transport } from './transport';

export function browserTransport(onLost: () => void): Transport {
  const label = labelFromQuery(window.location.search);
  const scheme = window.location.protocol === 'https:' ? 'wss' : 'ws';
  const socket = new WebSocket(`${scheme}://${window.location.host}/ipc?window=${label}&bulk=1`);
  return socketTransport(socket, label, {
    localFileAddress: (path) => `${window.location.origin}/asset/${encodeURIComponent(path)}`,
    bulkAddress: (name) => `${window.location.origin}/bulk/${name}`,
    onLost,
  });
}
