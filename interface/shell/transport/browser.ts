// The browser shell: the page talks to the host over a WebSocket on its own
// origin; the launch token travels as a cookie.
import { socketTransport } from './socket';
import { labelFromQuery, type Transport } from './transport';

// How often a page that lost its program asks whether it is back.
const RETRY_MS = 1000;

export function browserTransport(onLost: () => void): Transport {
  const label = labelFromQuery(window.location.search);
  const scheme = window.location.protocol === 'https:' ? 'wss' : 'ws';
  const socket = new WebSocket(`${scheme}://${window.location.host}/ipc?window=${label}&bulk=1`);
  let waiting = false;
  return socketTransport(socket, label, {
    localFileAddress: (path) => `${window.location.origin}/asset/${encodeURIComponent(path)}`,
    bulkAddress: (name) => `${window.location.origin}/bulk/${name}`,
    onLost: () => {
      onLost();
      if (waiting) return;
      waiting = true;
      reloadWhenBack();
    },
  });
}

/**
 * A relaunch (after a restore or an update) keeps the address and its token,
 * so the page waits for the program to answer there again and starts afresh.
 * Another launch's program refuses this page's token, and the page waits on.
 */
function reloadWhenBack(): void {
  const retry = () => window.setTimeout(probe, RETRY_MS);
  const probe = () => {
    fetch(window.location.href, { cache: 'no-store' }).then((answer) => (answer.ok ? window.location.reload() : retry()), retry);
  };
  retry();
}
