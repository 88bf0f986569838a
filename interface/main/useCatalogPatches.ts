// How status and check changes reach the loaded catalogue: in memory at once
// (a status change with its sound), then the touched times of the board's
// tracks read again.
import { useCallback, useMemo } from 'react';
import { patchSoundKind, playStatusSound } from '../matrix/statusSound';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import type { CatalogState } from '../store/catalog/reloadCatalog';
import type { CatalogDb } from '../store/db/catalogDb';
import { loadTouchedTimes } from '../store/tracks/touched';
import type { CheckPatch, StatusPatch } from '../window/windowCommands';
import { applyCheckPatch, applyStatusPatch, applyTouchedTimes, touchedTimesRereader } from './patches';

export interface CatalogPatchesHost {
  db: CatalogDb | null;
  /** Rises as each reload begins. */
  reloadCount(): number;
  updateCatalog(change: (state: CatalogState) => CatalogState): void;
  boardTracks: readonly CatalogTrack[];
  /** The loaded tracks at the moment of the change. */
  tracks(): readonly CatalogTrack[];
}

/** A failed read of touched times keeps the ones shown. */
export function useCatalogPatches({ db, reloadCount, updateCatalog, boardTracks, tracks }: CatalogPatchesHost) {
  const rereadTouched = useMemo(
    () =>
      touchedTimesRereader(
        async (ids) => (db ? loadTouchedTimes(db, ids) : new Map()),
        reloadCount,
        (times) => updateCatalog((state) => ({ ...state, tracks: applyTouchedTimes(state.tracks, times) })),
      ),
    // reloadCount is read at each reply, so the rereader stays the same across reloads.
    [db, updateCatalog],
  );

  const boardIds = useCallback(
    (ids: readonly string[]) => {
      const onBoard = new Set(boardTracks.map((track) => track.id));
      return ids.filter((id) => onBoard.has(id));
    },
    [boardTracks],
  );

  return {
    patchStatuses(patch: StatusPatch) {
      playStatusSound(patchSoundKind(tracks(), patch));
      updateCatalog((state) => ({ ...state, tracks: applyStatusPatch(state.tracks, patch) }));
      if (!patch.preview) rereadTouched(boardIds(patch.trackIds));
    },
    patchChecks(patch: CheckPatch) {
      updateCatalog((state) => ({ ...state, tracks: applyCheckPatch(state.tracks, patch) }));
      rereadTouched(boardIds(patch.trackIds));
    },
  };
}
