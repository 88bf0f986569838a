// Column widths, and which columns are hidden when the table is too narrow:
// in a fixed priority, with a margin so columns do not flicker at the edge.
import { isCheckId } from '../../fields/checks';

const PATH_KEYS = new Set(['projectFolder', 'projectFile', 'versionsFolder']);

export function columnMinWidth(key: string): number {
  if (isCheckId(key)) return 76;
  if (key === 'tags' || key === 'versions') return 56;
  if (key === 'codes') return 62;
  if (key === 'stems' || key === 'notes' || key === 'desc') return 52;
  if (PATH_KEYS.has(key)) return 64;
  return 96;
}

export function columnFlex(key: string): number {
  if (isCheckId(key) || key === 'codes' || PATH_KEYS.has(key)) return 0.6;
  if (key === 'tags' || key === 'versions' || key === 'stems' || key === 'notes' || key === 'desc' || key === 'bpm' || key === 'musicalKey') return 0.5;
  if (key === 'genresub') return 1.6;
  if (key === 'usecase') return 1.5;
  return 1.3;
}

export function columnAlign(key: string): 'left' | 'center' {
  return key.startsWith('attr:') || key === 'genresub' || key === 'mood' || key === 'usecase' ? 'left' : 'center';
}

/** The Platforms column: 26 px a platform (at least one) and 16 px a group start. */
export function platformsWidth(platformCount: number, groupStartCount: number): number {
  return Math.max(platformCount, 1) * 26 + groupStartCount * 16;
}

export const FIT_INSET = 8;
export const FIT_HYSTERESIS = 6;
const BASE = 32;
const CHECK_COLUMN = 26;
const PER_COLUMN = 16;
const FURTHER = 26;
const TITLE = 220;

/** The order in which field columns give way; unnamed keys (BPM among them) come last. */
function hidePriority(key: string): number {
  const fixed = ['desc', 'notes', 'stems'];
  if (fixed.includes(key)) return fixed.indexOf(key);
  if (key.startsWith('attr:')) return 3;
  const named = ['usecase', 'mood', 'genresub'];
  if (named.includes(key)) return 4 + named.indexOf(key);
  if (PATH_KEYS.has(key)) return 7;
  if (isCheckId(key)) return 8;
  const late = ['tags', 'versions', 'codes', 'musicalKey'];
  if (late.includes(key)) return 9 + late.indexOf(key);
  return 13;
}

/** The field columns in the order they give way; stable within one priority. */
export function autoHidePriority(keys: readonly string[]): string[] {
  return keys
    .map((key, index) => ({ key, index }))
    .sort((a, b) => hidePriority(a.key) - hidePriority(b.key) || a.index - b.index)
    .map(({ key }) => key);
}

export interface FitInput {
  /** The shown columns in order, `platforms` among them when it shows. */
  shown: readonly string[];
  /** The width of the Platforms column. */
  platformsWidth: number;
}

/** The columns hidden for the usable width `width`. */
export function hiddenForWidth(width: number, input: FitInput): Set<string> {
  const hidden = new Set<string>();
  const hasPlatforms = input.shown.includes('platforms');
  const fields = input.shown.filter((key) => key !== 'platforms');
  let need = BASE + CHECK_COLUMN + PER_COLUMN + FURTHER + TITLE + (hasPlatforms ? PER_COLUMN + input.platformsWidth : 0);
  for (const key of fields) need += PER_COLUMN + columnMinWidth(key);
  const extra = () => {
    if (!hasPlatforms) return 0;
    const after = input.shown.slice(input.shown.indexOf('platforms') + 1);
    return after.some((key) => !hidden.has(key)) ? 24 : 0;
  };
  for (const key of autoHidePriority(fields)) {
    if (need + extra() <= width) break;
    hidden.add(key);
    need -= PER_COLUMN + columnMinWidth(key);
  }
  if (need + extra() > width && hasPlatforms) hidden.add('platforms');
  return hidden;
}

/** The hidden set for `width`, keeping those hidden before that would not fit with 6 px to spare. */
export function hiddenToFit(width: number, input: FitInput, before: ReadonlySet<string>): Set<string> {
  const hidden = hiddenForWidth(width, input);
  for (const key of hiddenForWidth(width - FIT_HYSTERESIS, input)) if (before.has(key)) hidden.add(key);
  return hidden;
}
