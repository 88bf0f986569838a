// A name that keeps its start and more of its end when it is too wide.
import { useLayoutEffect, useRef } from 'react';
import { longestFittingCut } from './middleCut';

/** Fits the text into the element, measuring it at every resize. */
export function useFittedText(text: string, fit: (element: HTMLElement, text: string) => string) {
  const ref = useRef<HTMLSpanElement>(null);
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    const apply = () => {
      element.textContent = fit(element, text);
    };
    apply();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(apply);
    observer.observe(element);
    return () => observer.disconnect();
  }, [text, fit]);
  return ref;
}

const fitsIn = (element: HTMLElement) => (cut: string) => {
  element.textContent = cut;
  return element.scrollWidth <= element.clientWidth;
};

const cutInMiddle = (element: HTMLElement, text: string) => longestFittingCut(text, fitsIn(element));

export function MiddleEllipsis({ text, className }: { text: string; className?: string }) {
  const ref = useFittedText(text, cutInMiddle);
  return (
    <span ref={ref} className={`files-cut${className ? ` ${className}` : ''}`} title={text}>
      {text}
    </span>
  );
}
