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

/** Past this, a page that draws no frames (hidden, or never shown) goes on without them. */
const FRAME_WAIT_MS = 1000;

/**
 * Settles in a task once the page's next frame has been drawn: the frame
 * after it has begun. Settles after `FRAME_WAIT_MS` when no frames come.
 */
export const afterPaint = () =>
  new Promise<void>((resolve) => {
    const timer = setTimeout(resolve, FRAME_WAIT_MS);
    requestAnimationFrame(() =>
      requestAnimationFrame(() => {
        clearTimeout(timer);
        void yieldToInterface().then(resolve);
      }),
    );
  });
