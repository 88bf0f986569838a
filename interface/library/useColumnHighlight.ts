// The hovered column: its cells and heading carry col-hi, set on the elements
// themselves so that no row re-renders for a hover.
import { useRef, type MouseEvent, type RefObject } from 'react';

export function useColumnHighlight(list: RefObject<HTMLElement | null>) {
  const highlighted = useRef<string | null>(null);
  return (event: MouseEvent | null) => {
    const key = (event?.target as HTMLElement | undefined)?.closest?.('[data-col]')?.getAttribute('data-col') ?? null;
    if (key === highlighted.current) return;
    const section = list.current?.closest('.library');
    section?.querySelectorAll('.col-hi').forEach((element) => element.classList.remove('col-hi'));
    highlighted.current = key;
    if (key !== null) section?.querySelectorAll(`[data-col="${CSS.escape(key)}"]`).forEach((element) => element.classList.add('col-hi'));
  };
}
