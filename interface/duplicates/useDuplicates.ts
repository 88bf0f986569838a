// The main window's duplicate names: groups recomputed whenever the names
// change, the kept groups, the rows' badges, and the panel's answers.
import { useCallback, useDeferredValue, useMemo } from 'react';
import { translate } from '../i18n';
import { listColorOf } from '../fields/listColours';
import type { PendingFacet } from '../library/filters/useListFilters';
import type { CatalogList, CatalogTrack, NameEntry } from '../store/catalog/catalogTypes';
import { catalogStageOnly, duplicateNameGroups, duplicateTrackIds, groupsOfTrack, isDuplicateGroupKept, keepDuplicateGroups, keptOnlyTrackIds, unkeepDuplicateGroups } from './duplicateNames';
import { briefLine, duplicateNotes, keptDuplicateNote } from './duplicateNotes';
import type { DuplicatesWindow } from './DuplicatesContext';
import { saveKeptDuplicates, useKeptDuplicates } from './keptDuplicates';

export interface DuplicateBadge {
  kept: boolean;
  /** The badge's tooltip. */
  note: string;
}

export interface MainDuplicates {
  context: DuplicatesWindow;
  newCount: number;
  duplicateIds: ReadonlySet<string>;
  /** The "dup" badge of every track that has one. */
  badges: ReadonlyMap<string, DuplicateBadge>;
  /** The first group holding the track, for the panel's focus. */
  focusKeyOf(trackId: string): string | null;
}

export interface DuplicatesHost {
  tracks: readonly CatalogTrack[];
  nameEntries: readonly NameEntry[];
  lists: readonly CatalogList[];
  flash(message: string): void;
  openTrack(id: string): void;
  /** Closes the panel and shows "All tracks" opened with these facets. */
  showAllTracksWith(facet: PendingFacet): void;
}

export function useDuplicates(host: DuplicatesHost): MainDuplicates {
  const { lists, flash, openTrack, showAllTracksWith } = host;
  // Worked out after the rows they badge have painted: over a large catalogue
  // the groups take longer than the rows, and the first rows need none.
  const tracks = useDeferredValue(host.tracks);
  const nameEntries = useDeferredValue(host.nameEntries);
  const kept = useKeptDuplicates();
  const entries = useMemo(() => catalogStageOnly(nameEntries), [nameEntries]);
  const groups = useMemo(() => duplicateNameGroups(entries), [entries]);
  const duplicateIds = useMemo(() => duplicateTrackIds(entries), [entries]);
  const keptOnly = useMemo(() => keptOnlyTrackIds(groups, kept), [groups, kept]);
  const newCount = useMemo(() => groups.filter((group) => !isDuplicateGroupKept(group, kept)).length, [groups, kept]);

  const looks = useMemo(() => {
    const listNames = new Map(lists.map((list) => [list.id, list.name]));
    const colorOf = listColorOf(lists);
    return new Map(
      tracks.map((track) => [
        track.id,
        {
          title: track.title,
          color: track.listId ? colorOf(track.listId) : null,
          brief: briefLine({
            listName: track.listId ? listNames.get(track.listId) : null,
            catalogNo: track.catalogNo,
            year: track.year,
            inProgress: track.stage !== 'catalog',
          }),
        },
      ]),
    );
  }, [tracks, lists]);
  const briefOf = useCallback((id: string) => looks.get(id)?.brief ?? null, [looks]);
  const notes = useMemo(() => duplicateNotes(entries, briefOf), [entries, briefOf]);

  const keep = useCallback(
    (keys: string[]) => {
      saveKeptDuplicates(keepDuplicateGroups(kept, keys, groups));
      flash(
        keys.length === 1
          ? translate('Kept. You won’t be told about this name again.')
          : translate('Kept {n} duplicates. You won’t be told about them again.', { n: keys.length }),
      );
    },
    [kept, groups, flash],
  );
  const showAgain = useCallback(
    (keys: string[]) => {
      saveKeptDuplicates(unkeepDuplicateGroups(kept, keys, groups));
      flash(translate('Back among the new duplicates.'));
    },
    [kept, groups, flash],
  );

  const context = useMemo<DuplicatesWindow>(
    () => ({
      groups,
      kept,
      briefOf,
      trackLook: (id) => ({ title: looks.get(id)?.title ?? '', color: looks.get(id)?.color ?? null }),
      openTrack,
      keep,
      showAgain,
      showInCatalog: () => showAllTracksWith({ quality: ['dup'] }),
    }),
    [groups, kept, briefOf, looks, openTrack, keep, showAgain, showAllTracksWith],
  );

  const badges = useMemo(
    () =>
      new Map(
        [...notes].map(([trackId, note]) => [trackId, keptOnly.has(trackId) ? { kept: true, note: keptDuplicateNote(note) } : { kept: false, note }]),
      ),
    [notes, keptOnly],
  );

  // One value while nothing in it changed, so the Library's slot need not render again.
  return useMemo(
    () => ({
      context,
      newCount,
      duplicateIds,
      badges,
      focusKeyOf: (trackId: string) => groupsOfTrack(groups, trackId)[0]?.key ?? null,
    }),
    [context, newCount, duplicateIds, badges, groups],
  );
}
