// Host messages reach the page in the order the host sent them, even when a
// large answer ({id, bulk}) has to be fetched from its one-shot address first:
// the messages behind it wait for it.
import type { HostMessage } from './transport';

/** Fetches a waiting answer and parses it with the engine's own JSON reader. */
export async function fetchBulkAnswer(address: string): Promise<HostMessage> {
  const response = await fetch(address, { cache: 'no-store' });
  if (!response.ok) throw new Error(`answer not served (${response.status})`);
  return (await response.json()) as HostMessage;
}

/**
 * A receiver for the transport that hands every message on to `receive` in
 * order; a large answer whose fetch fails becomes the error `lostText`.
 */
export function receiveInOrder(
  receive: (message: HostMessage) => void,
  fetchBulk: (name: string) => Promise<HostMessage>,
  lostText: string,
): (message: HostMessage) => void {
  let tail: Promise<void> = Promise.resolve();
  let queued = 0;
  const handOn = (message: HostMessage) => {
    queued -= 1;
    receive(message);
  };
  return (message) => {
    if (!('bulk' in message) && queued === 0) {
      receive(message);
      return;
    }
    const ready: Promise<HostMessage> =
      'bulk' in message
        ? fetchBulk(message.bulk).catch(() => ({ id: message.id, err: lostText }))
        : Promise.resolve(message);
    queued += 1;
    // A receiver that throws must not stop the messages behind it.
    tail = tail.then(() => ready).then(handOn, () => {}).catch(() => {});
  };
}
