// Files dragged over the track card: the Files zone is the target, or the
// whole card while the zone is collapsed; a drop inside it opens every
// collapsed zone of the card.
import { useEffect, useRef, useState, type RefObject } from 'react';
import { currentWindow, type PhysicalPoint } from '../../shell/host';

/** The element a drop lands on: the zone while its section is open, else the card around it. */
function dropTarget(zone: HTMLElement): HTMLElement | null {
  const section = zone.closest('.kit-zone');
  if (section && !section.classList.contains('is-open')) return zone.closest<HTMLElement>('.track-card');
  return zone;
}

/** Whether the point, in device pixels, lies inside the element's box. */
export function isPointInside(position: PhysicalPoint, ratio: number, box: DOMRect): boolean {
  const x = position.x / (ratio || 1);
  const y = position.y / (ratio || 1);
  return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

/** Follows the window's drags; answers whether files are over the target now. */
export function useCardDrops(zone: RefObject<HTMLElement | null>, onDrop: ((paths: string[]) => void) | null): boolean {
  const [over, setOver] = useState(false);
  const drop = useRef(onDrop);
  drop.current = onDrop;

  useEffect(() => {
    const inside = (position: PhysicalPoint) => {
      const element = zone.current && dropTarget(zone.current);
      if (!element || !drop.current || document.querySelector('.kit-scrim')) return false;
      return isPointInside(position, window.devicePixelRatio, element.getBoundingClientRect());
    };
    const host = currentWindow();
    const stops = [
      host.onDragEnter((_paths, position) => setOver(inside(position))),
      host.onDragOver((position) => setOver(inside(position))),
      host.onDragLeave(() => setOver(false)),
      host.onDragDrop((paths, position) => {
        setOver(false);
        if (!inside(position) || !zone.current) return;
        const card = zone.current.closest('.track-card') ?? zone.current;
        card.querySelectorAll<HTMLElement>('.kit-zone:not(.is-open) > .kit-zone-head > .kit-zone-toggle').forEach((toggle) => toggle.click());
        drop.current?.(paths);
      }),
    ];
    return () => stops.forEach((stop) => void stop.then((unlisten) => unlisten()).catch(() => {}));
  }, [zone]);

  return over;
}
