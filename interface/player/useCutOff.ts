import { useCallback, useRef, useState, type RefObject } from 'react';

/**
 * Whether an element's text is cut off, measured when the pointer or the
 * focus arrives (the moment a tooltip would show).
 */
export function useCutOff<T extends HTMLElement>(): { ref: RefObject<T>; cut: boolean; measure: () => void } {
  const ref = useRef<T>(null);
  const [cut, setCut] = useState(false);
  const measure = useCallback(() => {
    const element = ref.current;
    if (element) setCut(element.scrollWidth > element.clientWidth + 0.5);
  }, []);
  return { ref, cut, measure };
}
