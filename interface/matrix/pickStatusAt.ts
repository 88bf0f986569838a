// Which row of an open status picker a dragging pointer points at.
import type { TrackStatus } from '../store/catalog/catalogTypes';

export interface PickerRowBox {
  status: TrackStatus;
  top: number;
  bottom: number;
}

export interface Box {
  left: number;
  right: number;
  top: number;
  bottom: number;
}

/** How far outside the picker's box a pointer still picks. */
export const PICK_SLACK_X = 44;
export const PICK_SLACK_Y = 22;

/**
 * The status of the row whose vertical centre is nearest to the pointer, while
 * the pointer is within the slack around the picker's box; else null.
 */
export function pickStatusAt(box: Box, rows: readonly PickerRowBox[], x: number, y: number): TrackStatus | null {
  if (x < box.left - PICK_SLACK_X || x > box.right + PICK_SLACK_X) return null;
  if (y < box.top - PICK_SLACK_Y || y > box.bottom + PICK_SLACK_Y) return null;
  let best: PickerRowBox | null = null;
  let bestDistance = Infinity;
  for (const row of rows) {
    const distance = Math.abs((row.top + row.bottom) / 2 - y);
    if (distance < bestDistance) {
      best = row;
      bestDistance = distance;
    }
  }
  return best?.status ?? null;
}

/** The open picker's box and rows as drawn, or null when none is open. */
export function openPickerRows(): { box: Box; rows: PickerRowBox[]; elements: HTMLElement[] } | null {
  const pop = document.querySelector<HTMLElement>('.dot-pop:not(.closing)');
  if (!pop) return null;
  const elements = [...pop.querySelectorAll<HTMLElement>('[data-status]')];
  const rows = elements.map((element) => {
    const rect = element.getBoundingClientRect();
    return { status: element.dataset.status as TrackStatus, top: rect.top, bottom: rect.bottom };
  });
  return { box: pop.getBoundingClientRect(), rows, elements };
}
