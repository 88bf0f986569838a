// The bar's position while sound plays: read every frame, or every 50 ms
// where the page has no frames (the unit suites).

/** Calls `tick` until the answered function is called. */
export function everyFrame(tick: () => void): () => void {
  let running = true;
  const step = () => {
    if (running) tick();
  };
  if (typeof requestAnimationFrame === 'function') {
    let frame = 0;
    const onFrame = () => {
      step();
      if (running) frame = requestAnimationFrame(onFrame);
    };
    frame = requestAnimationFrame(onFrame);
    return () => {
      running = false;
      cancelAnimationFrame(frame);
    };
  }
  const interval = setInterval(step, 50);
  return () => {
    running = false;
    clearInterval(interval);
  };
}
