// The small list arithmetic of the player: versions of one length resume at
// the same point, loops are recognised by name, the next playable item.
import { translate } from '../i18n/translate';

export interface PlayerListItem {
  label: string;
  path: string;
  /** Length in seconds, when known. */
  secs?: number | null;
}

export interface RememberedPosition {
  secs: number | null | undefined;
  position: number;
}

const known = (secs: number | null | undefined): secs is number => typeof secs === 'number' && Number.isFinite(secs);

/** Both lengths known and at most a second apart. */
export function sameLength(a: number | null | undefined, b: number | null | undefined): boolean {
  return known(a) && known(b) && Math.abs(a - b) <= 1;
}

/** The longest item; an unknown length counts as −1 and the first of equals wins. −1 for no items. */
export function longestItemIndex(items: readonly PlayerListItem[]): number {
  return indexOfMax(items.map((item) => (known(item.secs) ? item.secs : -1)));
}

const LOOP_WORD = /(?:^|[^\p{L}\p{N}])loop/iu;
const LOOP_PATH = /[ _-]loop *\d*(?:\.[^./]*)?$/i;

/** A word of the label begins with "loop", or the file name ends in "_loop", "-loop 2" and the like. */
export function isLoopItem(item: PlayerListItem): boolean {
  return LOOP_WORD.test(item.label) || LOOP_PATH.test(item.path);
}

export function indexInRange(count: number, index: number, step: number): number | null {
  const next = index + step;
  return next >= 0 && next < count ? next : null;
}

/** A position kept a quarter second short of the item's end. */
function capped(position: number, item: PlayerListItem): number {
  return known(item.secs) ? Math.min(position, Math.max(0, item.secs - 0.25)) : position;
}

/** Where an item starts after the previous one: the same point when both have the same length, else 0. */
export function resumePosition(previous: PlayerListItem | null | undefined, position: number, item: PlayerListItem): number {
  return previous && sameLength(previous.secs, item.secs) ? capped(position, item) : 0;
}

export function rememberPosition(
  list: readonly RememberedPosition[],
  item: PlayerListItem,
  position: number,
): RememberedPosition[] {
  return [...list.filter((entry) => !sameLength(entry.secs, item.secs)), { secs: item.secs, position }];
}

export function savedPosition(list: readonly RememberedPosition[], item: PlayerListItem): number | null {
  const entry = list.find((remembered) => sameLength(remembered.secs, item.secs));
  return entry ? capped(entry.position, item) : null;
}

/**
 * The first item after (or before) the current one that passes the test.
 * Without a current item the walk starts at the fallback going forward, just
 * before it going back, else at the first or last item.
 */
export function nextPlayableIndex<Item>(
  items: readonly Item[],
  current: number | null,
  fallback: number | null,
  direction: 1 | -1,
  playable: (item: Item) => boolean,
): number | null {
  let at: number;
  if (current !== null) at = current + direction;
  else if (fallback !== null) at = direction === 1 ? fallback : fallback - 1;
  else at = direction === 1 ? 0 : items.length - 1;
  for (; at >= 0 && at < items.length; at += direction) {
    if (at !== current && playable(items[at])) return at;
  }
  return null;
}

/** Loudness of a slider value from 0 to 1. */
export function volumeCurve(value: number): number {
  return value > 0 ? Math.min(1, value ** 1.66) : 0;
}

/** "Main mix, 2 of 5"; the label alone for a single item; empty without an item. */
export function itemPositionLabel(items: readonly PlayerListItem[], index: number): string {
  const item = items[index];
  if (!item) return '';
  if (items.length <= 1) return item.label;
  return translate('{label}, {i} of {n}', { label: item.label, i: index + 1, n: items.length });
}

/** The index of the largest present value (the first of equals), −1 when none. */
export function indexOfMax(values: ReadonlyArray<number | null | undefined>): number {
  let best = -1;
  values.forEach((value, at) => {
    if (known(value) && (best < 0 || value > (values[best] as number))) best = at;
  });
  return best;
}

export type SeekMove = { skip: number } | { to: number };

/** What a key does to the position: arrows 5 s, Page Up and Down 15 s, Home the start, End half a second before the end. */
export function seekKeyMove(key: string, duration: number): SeekMove | null {
  switch (key) {
    case 'ArrowLeft':
    case 'ArrowDown':
      return { skip: -5 };
    case 'ArrowRight':
    case 'ArrowUp':
      return { skip: 5 };
    case 'PageDown':
      return { skip: -15 };
    case 'PageUp':
      return { skip: 15 };
    case 'Home':
      return { to: 0 };
    case 'End':
      return { to: Math.max(0, duration - 0.5) };
    default:
      return null;
  }
}

/** The next label after `from` (wrapping round) that begins with the typed character, in the locale's lower case. */
export function typeAheadRow(labels: readonly string[], from: number, typed: string): number | null {
  const wanted = typed.toLocaleLowerCase();
  for (let step = 1; step <= labels.length; step += 1) {
    const at = (from + step) % labels.length;
    if (labels[at].toLocaleLowerCase().startsWith(wanted)) return at;
  }
  return null;
}
