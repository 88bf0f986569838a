// The search for moved tracks' folders over the drives they were on: one
// drive at a time, with the files read so far, then the count of tracks it
// found new folders for.
import { useCallback, useEffect, useRef, useState } from 'react';
import { placeState } from '../../card/files/placeState';
import { joinList, translate } from '../../i18n';
import { findVolumeMoves } from '../../scan/filesCheckPlan';
import type { PlaceIndexOut } from '../../scan/records';
import { listenEvent } from '../../shell/host';
import type { CatalogDb } from '../../store/db/catalogDb';
import { loadPlaces } from '../../store/files/places';
import { loadTrackFileRefs } from '../../store/files/trackFilesRefs';
import { indexPlace, isReadCut, mountedVolumes, pathsExist } from '../hostFiles';
import { isFilesMoved } from '../movedTracks';
import { onPlaceIndexesChanged, placeIndexes } from '../placeIndexes';
import { drivesToSearch, type DriveToSearch } from './drivesToSearch';
import { buildFileLookup } from './fileLookup';
import { findMovedFolders } from './findMovedFolders';
import { whereText } from './movedFoldersText';

export type MovedFolderSearch =
  | { state: 'idle'; error: string | null }
  | { state: 'running'; name: string; files: number }
  | {
      state: 'done';
      names: string[];
      indexes: PlaceIndexOut[];
      /** A search over drives ran (rather than the cached indexes alone). */
      looked: boolean;
      /** Tracks found or to check; null while counting. */
      found: number | null;
      where: string;
      error: string | null;
    };

interface Searched {
  names: string[];
  indexes: PlaceIndexOut[];
}

type Run = { state: 'idle'; error: string | null } | { state: 'running'; name: string; files: number } | ({ state: 'done' } & Searched);

/** The cached indexes whose roots still exist; an error keeps them all. */
async function liveCachedIndexes(): Promise<PlaceIndexOut[]> {
  const cached = [...placeIndexes().values()];
  const exists = await pathsExist(cached.map((index) => index.root)).catch(() => null);
  return exists === null ? cached : cached.filter((index) => exists.get(index.root) !== false);
}

/** The drives the moved tracks and gone music folders were on. Rejects with the bridge's error. */
async function drivesOfMovedTracks(db: CatalogDb) {
  const [places, volumes, tracks] = await Promise.all([loadPlaces(db), mountedVolumes().catch(() => []), loadTrackFileRefs(db)]);
  const placeExists = await pathsExist(places.map((place) => place.path)).catch(() => new Map<string, boolean>());
  const gone = places.filter((place) => placeState(place, placeExists.get(place.path) === true, volumes) === 'gone');
  const moved = tracks.filter(isFilesMoved);
  const folders = moved.flatMap((track) => (track.folderPath ? [track.folderPath] : []));
  const exists = await pathsExist(folders).catch(() => new Map<string, boolean>());
  const remapped = findVolumeMoves(moved, places, volumes, exists).map((move) => move.folder);
  const remappedExist = await pathsExist(remapped).catch(() => new Map<string, boolean>());
  return drivesToSearch(gone, volumes, [...folders, ...remapped.filter((folder) => remappedExist.get(folder) === true)]);
}

export function useMovedFolderSearch(db: CatalogDb | null, movedCount: number): { search: MovedFolderSearch; start(): Promise<boolean> } {
  const [run, setRun] = useState<Run>({ state: 'idle', error: null });
  const [cached, setCached] = useState<PlaceIndexOut[]>([]);
  const [found, setFound] = useState<number | null>(null);
  const running = useRef(false);
  const live = useRef(true);
  useEffect(() => () => void (live.current = false), []);

  useEffect(() => {
    let current = true;
    const refresh = () => void liveCachedIndexes().then((indexes) => current && setCached(indexes));
    refresh();
    const unsubscribe = onPlaceIndexesChanged(refresh);
    return () => {
      current = false;
      unsubscribe();
    };
  }, [movedCount]);

  const start = useCallback(async (): Promise<boolean> => {
    if (!db) return false;
    if (running.current) return true;
    running.current = true;
    let drives: DriveToSearch[];
    try {
      drives = await drivesOfMovedTracks(db);
    } catch (error) {
      console.warn('moved folders: search', error);
      drives = [];
    }
    if (drives.length === 0) {
      running.current = false;
      return false;
    }
    void (async () => {
      let unlisten: (() => void) | null = null;
      try {
        let current = drives[0];
        unlisten = await listenEvent<{ done: number; root: string }>('place-index-progress', (event) => {
          if (live.current && event.payload.root === current.root) setRun({ state: 'running', name: current.name, files: event.payload.done });
        });
        const searched: Searched = { names: [], indexes: [] };
        for (const drive of drives) {
          current = drive;
          if (live.current) setRun({ state: 'running', name: drive.name, files: 0 });
          try {
            searched.indexes.push(await indexPlace(drive.root));
            searched.names.push(drive.name);
          } catch (error) {
            if (isReadCut(error)) {
              if (live.current) setRun({ state: 'idle', error: error.message });
              return;
            }
            console.warn('moved folders: search', error);
          }
        }
        if (live.current) setRun({ state: 'done', ...searched });
      } catch (error) {
        console.warn('moved folders: search', error);
        if (live.current) setRun({ state: 'idle', error: translate('Couldn’t match the folders. Try again.') });
      } finally {
        unlisten?.();
        running.current = false;
      }
    })();
    return true;
  }, [db]);

  const searchedIndexes = run.state === 'done' ? run.indexes : null;
  useEffect(() => {
    if (!db || run.state === 'running' || movedCount === 0) return;
    const indexes = [...(searchedIndexes ?? []), ...cached];
    if (indexes.length === 0) return;
    let current = true;
    setFound(null);
    void loadTrackFileRefs(db)
      .then((tracks) => {
        const proposals = findMovedFolders(tracks, buildFileLookup(indexes));
        if (current) setFound(proposals.filter((proposal) => proposal.status !== 'none').length);
      })
      .catch((error) => console.warn('moved folders: match', error));
    return () => {
      current = false;
    };
  }, [db, run.state, searchedIndexes, cached, movedCount]);

  let search: MovedFolderSearch;
  if (run.state === 'running') search = run;
  else {
    const indexes = [...(searchedIndexes ?? []), ...cached];
    const error = run.state === 'idle' ? run.error : null;
    if (indexes.length === 0) search = { state: 'idle', error };
    else {
      const names = run.state === 'done' ? run.names : [];
      const where = names.length > 0 ? translate('on {names}', { names: joinList(names) }) : whereText(cached);
      search = { state: 'done', names, indexes, looked: run.state === 'done', found, where, error };
    }
  }
  return { search, start };
}
