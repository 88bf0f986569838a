// Whether the component's first frame is on screen: what a first look does not
// need draws after it, so a pick shows the card's top without waiting for it.
import { useEffect, useState } from 'react';

export function usePaintedOnce(): boolean {
  const [painted, setPainted] = useState(false);
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    // A task queued from the frame's callbacks runs once that frame is painted.
    // A plain update, not a transition: the start's own updates in those
    // seconds would keep restarting a transition and leave the card half drawn.
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => setPainted(true));
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, []);
  return painted;
}
