// What step 2 of the first-run setup lists and adds: the presets filtered by
// the search, the user's own platforms first, the own-platform offer and the
// order the ticked platforms are written in.
import type { ChosenPlatform } from '../store/catalog/platforms';
import { findKnownPlatform, platformCatalog } from '../fields/platformPresets';
import { platformCodeFromName } from '../fields/platformCode';

export const OWN_PLATFORM_GROUP = 'Stock marketplaces';

export interface ShownGroup {
  name: string;
  hint: string;
  platforms: ChosenPlatform[];
}

const sameName = (a: string, b: string) => a.trim().toLowerCase() === b.trim().toLowerCase();

function presetsAsChosen(): ChosenPlatform[][] {
  return platformCatalog.map((group) => group.platforms.map((preset) => ({ name: preset.name, code: preset.code, group: group.name })));
}

/** The groups with the platforms whose name holds the search (any case); own platforms lead the first group; empty groups are left out. */
export function shownGroups(search: string, own: readonly ChosenPlatform[]): ShownGroup[] {
  const needle = search.trim().toLowerCase();
  const matches = (platform: ChosenPlatform) => platform.name.toLowerCase().includes(needle);
  const presets = presetsAsChosen();
  return platformCatalog
    .map((group, index) => ({
      name: group.name,
      hint: group.hint(),
      platforms: [...(index === 0 ? own : []), ...presets[index]].filter(matches),
    }))
    .filter((group) => group.platforms.length > 0);
}

/**
 * The platform the own-platform row would add, or null when the search is
 * too short or already names a listed platform: the preset of that name
 * when there is one, else a platform of the user's own.
 */
export function ownPlatformOffer(search: string, own: readonly ChosenPlatform[]): ChosenPlatform | null {
  const name = search.trim();
  if ([...name].length <= 1) return null;
  const listed = [...own, ...presetsAsChosen().flat()];
  if (listed.some((platform) => sameName(platform.name, name))) return null;
  const known = findKnownPlatform(name);
  if (known) return { name: known.name, code: known.code, group: known.group };
  return { name, code: platformCodeFromName(name), group: OWN_PLATFORM_GROUP };
}

/** The ticked platforms in preset order, then the ones of the user's own in the order they were added. */
export function inWritingOrder(ticked: readonly ChosenPlatform[]): ChosenPlatform[] {
  const presets = presetsAsChosen().flat();
  const position = (platform: ChosenPlatform) => presets.findIndex((preset) => sameName(preset.name, platform.name));
  const known = ticked.filter((platform) => position(platform) >= 0).sort((a, b) => position(a) - position(b));
  return [...known, ...ticked.filter((platform) => position(platform) < 0)];
}
