// What a context menu is made of, and how the keys walk its items.
import type { TrackStatus } from '../store/catalog/catalogTypes';

export const SEPARATOR = 'sep';

export interface MenuSwatch {
  shape: 'circle' | 'square' | 'tray';
  /** A CSS colour, or null for "no colour". */
  color: string | null;
}

export interface MenuAction {
  id: string;
  label: string;
  sub?: string;
  /** Shown as the tooltip; read out for a disabled item. */
  note?: string;
  /** A key hint written with macOS glyphs; rewritten for the Ctrl branch. */
  hint?: string;
  disabled?: boolean;
  danger?: boolean;
  checked?: boolean;
  dot?: TrackStatus;
  swatch?: MenuSwatch;
  items?: MenuItem[];
  onSelect?: () => void;
}

export type MenuItem = typeof SEPARATOR | MenuAction;

export interface MenuRequest {
  items: MenuItem[];
  title?: string;
  /** The menu's right edge at the pointer. */
  alignEnd?: boolean;
  /** The button that opened the menu: a press on it while the menu is open closes the menu and opens nothing. */
  opener?: Element;
  onClose?: () => void;
}

export function isAction(item: MenuItem): item is MenuAction {
  return item !== SEPARATOR;
}

function isEnabled(item: MenuItem | undefined): boolean {
  return item !== undefined && isAction(item) && !item.disabled;
}

/** The next enabled item in the direction, wrapping; from none it starts at the first or last. Null when none is enabled. */
export function stepActive(items: readonly MenuItem[], active: number | null, step: 1 | -1): number | null {
  const count = items.length;
  if (count === 0) return null;
  let at = active === null ? (step === 1 ? -1 : count) : active;
  for (let tried = 0; tried < count; tried += 1) {
    at = (((at + step) % count) + count) % count;
    if (isEnabled(items[at])) return at;
  }
  return null;
}

export function firstEnabled(items: readonly MenuItem[]): number | null {
  return stepActive(items, null, 1);
}

export function lastEnabled(items: readonly MenuItem[]): number | null {
  return stepActive(items, null, -1);
}
