// What the list editor shows and compares: the platforms it offers, their
// groups, whether anything changed, and where the colour popover opens.
import { listPalette } from '../fields/listColours';
import type { Platform, PlatformGroup } from '../store/catalog/catalogTypes';

/** The JSON text of [trimmed name, colour, chosen platform ids sorted]. */
export function dirtyKey(name: string, color: string | null, chosen: Iterable<string>): string {
  return JSON.stringify([name.trim(), color, [...chosen].sort()]);
}

/** Every platform that is not hidden, plus the hidden ones the list already has, in platform order. */
export function shownPlatforms(all: readonly Platform[], listPlatformIds: readonly string[]): Platform[] {
  const has = new Set(listPlatformIds);
  return all.filter((platform) => !platform.hidden || has.has(platform.id));
}

/** Chosen at opening: the list's platforms when editing, every shown platform for a new list. */
export function chosenAtStart(shown: readonly Platform[], listPlatformIds: readonly string[] | null): string[] {
  if (listPlatformIds === null) return shown.map((platform) => platform.id);
  const offered = new Set(shown.map((platform) => platform.id));
  return listPlatformIds.filter((id) => offered.has(id));
}

export interface PlatformSection {
  /** Null for "Other": platforms whose group is missing. */
  group: PlatformGroup | null;
  platforms: Platform[];
}

/** The shown platforms under their groups in group order, then "Other"; empty groups left out. */
export function platformSections(shown: readonly Platform[], groups: readonly PlatformGroup[]): PlatformSection[] {
  const ordered = [...groups].sort((a, b) => a.sortOrder - b.sortOrder);
  const known = new Set(ordered.map((group) => group.id));
  const sections: PlatformSection[] = ordered.map((group) => ({ group, platforms: shown.filter((platform) => platform.groupId === group.id) }));
  sections.push({ group: null, platforms: shown.filter((platform) => platform.groupId === null || !known.has(platform.groupId)) });
  return sections.filter((section) => section.platforms.length > 0);
}

/** The chosen ids in shown order, as they are saved. */
export function chosenInShownOrder(shown: readonly Platform[], chosen: ReadonlySet<string>): string[] {
  return shown.filter((platform) => chosen.has(platform.id)).map((platform) => platform.id);
}

/** A new list's colour: the palette colour after the lists there are. */
export function newListColor(listCount: number): string {
  return listPalette[listCount % listPalette.length];
}

const POPOVER_WIDTH = 228;
const EDGE = 12;
const GAP = 6;

/** Where the colour popover opens: below the button, or above it when it would pass 12 px above the bottom. */
export function colourPopoverPlace(
  button: { top: number; bottom: number; right: number },
  window: { width: number; height: number },
  withSlider: boolean,
): { left: number; top: number } {
  const height = withSlider ? 200 : 120;
  const left = Math.max(EDGE, Math.min(button.right - POPOVER_WIDTH, window.width - POPOVER_WIDTH - EDGE));
  const below = button.bottom + GAP;
  const top = below + height > window.height - EDGE ? Math.max(EDGE, button.top - GAP - height) : below;
  return { left, top };
}
