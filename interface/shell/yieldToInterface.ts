// Lets the page paint and answer input between pieces of long work.

/**
 * Settles in the page's next task. A message to the page itself rather than a
 * timer: timers set from timers wait at least 4 ms each, which hundreds of
 * yields add up to.
 */
export const yieldToInterface = () =>
  new Promise<void>((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
