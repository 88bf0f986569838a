// What the disk looks like for one files check.
import { findVolumeMoves, type DiskState } from '../scan/filesCheckPlan';
import type { PlaceIndexOut } from '../scan/records';
import type { CatalogDb } from '../store/db/catalogDb';
import { loadPlaces, type MusicFolder } from '../store/files/places';
import { loadTrackFileRefs, type TrackFileRefs } from '../store/files/trackFilesRefs';
import { allowMedia, indexPlace, isReadCut, listFolders, mountedVolumes, pathsExist } from './hostFiles';
import { storePlaceIndexes } from './placeIndexes';

export interface GatheredDisk {
  disk: DiskState;
  tracks: TrackFileRefs[];
  places: MusicFolder[];
}

const distinct = (paths: readonly (string | null)[]) => [...new Set(paths.filter((path): path is string => path !== null && path !== ''))];

/**
 * Reads the music folders and the tracks' file references, the mounted
 * volumes, which of their paths exist, listings of the tracks' folders and of
 * the folders where a missing drive may now be mounted; a full check also
 * indexes every music folder that exists and refreshes the index cache.
 * Rejects with the bridge's or a command's error, and with ReadCut when an
 * index stops part way; another failure to index a folder skips it.
 */
export async function gatherDiskState(db: CatalogDb, full: boolean): Promise<GatheredDisk> {
  const [places, tracks] = await Promise.all([loadPlaces(db), loadTrackFileRefs(db)]);
  void allowMedia(places.map((place) => place.path));
  const volumes = await mountedVolumes();
  const exists = await pathsExist(
    distinct([...places.map((place) => place.path), ...tracks.flatMap((track) => [track.folderPath, track.stemsFolder, track.projectFile])]),
  );
  const listings = await listFolders(distinct(tracks.flatMap((track) => [track.folderPath, track.stemsFolder])).filter((folder) => exists.get(folder) === true));
  const remapFolders = distinct(findVolumeMoves(tracks, places, volumes, exists).map((move) => move.folder));
  const remapExists = await pathsExist(remapFolders);
  const remaps = await listFolders(remapFolders.filter((folder) => remapExists.get(folder) === true));
  const disk: DiskState = { volumes, exists, listings, remaps, indexes: null };
  if (full) {
    const indexes: PlaceIndexOut[] = [];
    for (const place of places) {
      if (exists.get(place.path) !== true) continue;
      try {
        indexes.push(await indexPlace(place.path));
      } catch (error) {
        if (isReadCut(error)) throw error;
      }
    }
    storePlaceIndexes(indexes, places.map((place) => place.path));
    disk.indexes = indexes;
  }
  return { disk, tracks, places };
}
