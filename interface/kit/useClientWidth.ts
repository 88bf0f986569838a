// An element's client width as state, followed as it changes: layouts that
// depend on the width measure again (0 until measured, and while hidden).
import { useLayoutEffect, useState, type RefObject } from 'react';

export function useClientWidth(element: RefObject<HTMLElement | null>): number {
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => {
    const target = element.current;
    if (!target || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => setWidth(target.clientWidth));
    observer.observe(target);
    return () => observer.disconnect();
  }, [element]);
  return width;
}
