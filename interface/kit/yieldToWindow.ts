// Lets the window paint and answer input between slices of a long piece of
// work. A message to the page itself rather than a timer: timers set from
// timers wait at least 4 ms each, which many slices add up to.
export function yieldToWindow(): Promise<void> {
  return new Promise<void>((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}
