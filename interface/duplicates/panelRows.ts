// What the duplicates panel lists: its two sections, each group's tracks in
// order with their marks, and the texts that tell the tracks apart.
import { translate, translatePlural } from '../i18n';
import { isDuplicateGroupKept, newIdsInGroup, sameName, type DuplicateGroup, type KeptDuplicates } from './duplicateNames';

export type TrackMark = 'new' | 'kept before' | null;

export interface PanelTrack {
  id: string;
  mark: TrackMark;
}

export interface PanelSections {
  newGroups: DuplicateGroup[];
  keptGroups: DuplicateGroup[];
}

export function panelSections(groups: readonly DuplicateGroup[], kept: KeptDuplicates): PanelSections {
  const newGroups: DuplicateGroup[] = [];
  const keptGroups: DuplicateGroup[] = [];
  for (const group of groups) (isDuplicateGroupKept(group, kept) ? keptGroups : newGroups).push(group);
  return { newGroups, keptGroups };
}

/** A new group that a track joined lists the newcomers first; otherwise group order, unmarked. */
export function panelTracks(group: DuplicateGroup, kept: KeptDuplicates): PanelTrack[] {
  const fresh = isDuplicateGroupKept(group, kept) ? [] : newIdsInGroup(group, kept);
  if (fresh.length === 0) return group.ids.map((id) => ({ id, mark: null }));
  return [
    ...fresh.map((id) => ({ id, mark: 'new' as const })),
    ...group.ids.filter((id) => !fresh.includes(id)).map((id) => ({ id, mark: 'kept before' as const })),
  ];
}

export function keepButtonLabel(count: number): string {
  return count === 2 ? translate('Keep both') : translate('Keep all {n}', { n: count });
}

/** The brief line (or "A track"), after the title when it differs from the group's name. */
export function panelTrackText(groupName: string, title: string, brief: string | null): string {
  const told = brief ?? translate('A track');
  return title.trim() !== '' && !sameName(title, groupName) ? `${title.trim()} — ${told}` : told;
}

export function groupCountText(count: number): string {
  return translatePlural(count, '{n} track', '{n} tracks');
}
