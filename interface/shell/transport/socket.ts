// A WebSocket to the host's "/ipc", shared by the browser tab and Node: both
// queue requests until the socket opens and report it once when it closes.
import type { HostMessage, Transport } from './transport';

/** The part of a WebSocket both the browser's and the ws package's share. */
export interface SocketLike {
  readonly readyState: number;
  send(text: string): void;
  addEventListener(type: 'open' | 'close' | 'error', listener: () => void): void;
  addEventListener(type: 'message', listener: (event: { data: unknown }) => void): void;
}

const OPEN = 1;

export interface SocketOptions {
  localFileAddress: (path: string) => string;
  bulkAddress: (name: string) => string;
  onLost: () => void;
  /**
   * Hands each message to the page. Browsers already give every message a
   * task of its own; Node's ws may hand several over in one go, so an event
   * could arrive before the answer that registered its listener has been
   * taken in — Node passes setImmediate.
   */
  deliver?: (run: () => void) => void;
}

export function socketTransport(
  socket: SocketLike,
  label: string,
  { localFileAddress, bulkAddress, onLost, deliver = (run) => run() }: SocketOptions,
): Transport {
  let receive: (message: HostMessage) => void = () => {};
  let queued: string[] = [];
  let closed = false;
  socket.addEventListener('open', () => {
    for (const text of queued) socket.send(text);
    queued = [];
  });
  socket.addEventListener('message', (event) => {
    const message = JSON.parse(String(event.data)) as HostMessage;
    deliver(() => receive(message));
  });
  const lose = () => {
    if (closed) return;
    closed = true;
    onLost();
  };
  socket.addEventListener('close', lose);
  socket.addEventListener('error', lose);
  return {
    label,
    send(request) {
      if (closed) {
        onLost();
        return;
      }
      const text = JSON.stringify(request);
      if (socket.readyState === OPEN) socket.send(text);
      else queued.push(text);
    },
    onMessage(handler) {
      receive = handler;
    },
    localFileAddress,
    bulkAddress,
  };
}
