// Where the add-track dialog starts, and the hint for a name already taken.
import { translate } from '../../i18n';
import { nameKey, type NamedTrack } from '../../store/catalog/nameIndex';
import type { CatalogList } from '../../store/catalog/catalogTypes';
import type { Stage } from '../../store/tracks/board';

export type AddDestination = { kind: 'stage'; stageId: string | null } | { kind: 'catalog' };

export interface AddOrigin {
  fromCatalog: boolean;
  /** The Library's open list when it is a real list. */
  openList: string | null;
}

export function initialDestination(stages: readonly Stage[], targetStage: string | null, origin: AddOrigin): AddDestination {
  if (targetStage && stages.some((stage) => stage.id === targetStage)) return { kind: 'stage', stageId: targetStage };
  if (origin.fromCatalog) return { kind: 'catalog' };
  return { kind: 'stage', stageId: stages[0]?.id ?? null };
}

export function initialList(lists: readonly CatalogList[], defaultList: string | null, origin: AddOrigin): string | null {
  if (defaultList && lists.some((list) => list.id === defaultList)) return defaultList;
  if (origin.fromCatalog && origin.openList) {
    const open = lists.find((list) => list.id === origin.openList);
    if (open && !open.archived) return open.id;
  }
  return null;
}

/** The tracks that already carry the typed title; a board add counts only catalogue tracks. */
export function takenBy(index: ReadonlyMap<string, readonly NamedTrack[]>, title: string, destination: AddDestination): NamedTrack[] {
  const found = index.get(nameKey(title)) ?? [];
  return destination.kind === 'stage' ? found.filter((track) => track.stage === 'catalog') : [...found];
}

/** "This name is already taken: {where}." with the first match and its brief, or the plain sentence without one. */
export function takenHint(matches: readonly NamedTrack[], typed: string, briefOf: (id: string) => string | null): string | null {
  const first = matches[0];
  if (!first) return null;
  const brief = briefOf(first.id);
  if (!brief) return translate('A track with this name already exists.');
  const named = nameKey(first.title) === nameKey(typed) ? brief : `${first.title} — ${brief}`;
  const more = matches.length > 1 ? translate(', and {n} more', { n: matches.length - 1 }) : '';
  return translate('This name is already taken: {where}.', { where: named + more });
}
