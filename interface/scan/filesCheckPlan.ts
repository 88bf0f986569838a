// The files check plan: from what the disk looks like now, which music
// folders moved with their drive, which tracks are offline, moved or found on
// another drive, which files appeared, vanished or changed size, and which
// rows known only by name get their path back.
import { mountRootOfPath } from '../format/drives';
import { classifyFindings } from './classifyFindings';
import { matchFilesToTracks } from './matchFiles';
import { baseName, fileStem, isPathWithin, movedPath, normalizePath, parentDir, samePath } from './paths';
import { isOffMountedDrives, placeOfPath } from './placePaths';
import type { IndexedFileOut, PlaceIndexOut, VolumeOut } from './records';
import { isStemFile } from './stems';
import { nameKey } from './words';

export type FilesState = 'ok' | 'moved' | 'offline';

export interface CheckFileRow {
  id: string;
  /** Missing for rows known only by their file name. */
  path: string | null;
  file: string | null;
  size: number | null;
  kind: 'version' | 'stem' | 'master' | 'duplicate';
}

export interface CheckTrack {
  id: string;
  title: string;
  names: string[];
  catalogNo: string | null;
  year: number | null;
  folderPath: string | null;
  stemsFolder: string | null;
  projectFile: string | null;
  filesState: string | null;
  files: CheckFileRow[];
}

export interface CheckPlace {
  id: string;
  path: string;
  volumeUuid: string | null;
  volumeName: string | null;
  volumeRoot: string | null;
}

export interface DiskState {
  volumes: VolumeOut[];
  exists: ReadonlyMap<string, boolean>;
  /** Folder → the audio files in it and in its direct subfolders. */
  listings: ReadonlyMap<string, IndexedFileOut[]>;
  /** Folder under another drive root → its listing, where a track's drive may now be mounted. */
  remaps: ReadonlyMap<string, IndexedFileOut[]>;
  /** The music folders' indexes; none for a light check. */
  indexes?: PlaceIndexOut[] | null;
}

export type FilesChange =
  | { kind: 'placeMoved'; placeId: string; fromRoot: string; toRoot: string; fromPath: string; toPath: string; fromName: string | null; toName: string | null }
  | { kind: 'backfill'; trackId: string; rows: { id: string; path: string; size: number }[] }
  | { kind: 'files'; trackId: string; add: IndexedFileOut[]; remove: string[]; changed?: string[]; stems?: string[] }
  | { kind: 'state'; trackIds: string[]; state: FilesState }
  | { kind: 'relink'; trackIds: string[]; from: string; to: string };

export interface VolumeMove {
  trackId: string;
  /** The old mount root. */
  from: string;
  /** A mounted drive root. */
  to: string;
  /** The track's folder under the new root. */
  folder: string;
  /** A music folder knows this drive by its id. */
  sure: boolean;
}

const known = (exists: ReadonlyMap<string, boolean>, path: string | null) => path !== null && exists.get(path) === false;

/** Where the folders of tracks on a drive that is not mounted may be now: under every other drive root. */
export function findVolumeMoves(
  tracks: readonly CheckTrack[],
  places: readonly CheckPlace[],
  volumes: readonly VolumeOut[],
  exists: ReadonlyMap<string, boolean>,
): VolumeMove[] {
  const roots = volumes.filter((volume) => mountRootOfPath(volume.root) === volume.root);
  const moves: VolumeMove[] = [];
  for (const track of tracks) {
    const folder = track.folderPath;
    if (folder === null || !known(exists, folder) || placeOfPath(folder, places) !== null || !isOffMountedDrives(folder, volumes)) continue;
    const oldRoot = mountRootOfPath(folder);
    if (oldRoot === null) continue;
    const knower = places.find((place) => place.volumeUuid !== null && place.volumeRoot === oldRoot);
    for (const volume of roots) {
      if (volume.root === oldRoot || (knower && volume.uuid !== knower.volumeUuid)) continue;
      moves.push({ trackId: track.id, from: oldRoot, to: volume.root, folder: movedPath(folder, oldRoot, volume.root), sure: knower !== undefined });
    }
  }
  return moves;
}

interface PlaceStates {
  moved: Set<string>;
  /** Music folders whose drive is not connected. */
  gone: Set<string>;
  /** Music folders that are not there while their drive is: moved or renamed. */
  lost: Set<string>;
  changes: FilesChange[];
}

function placeStates(places: readonly CheckPlace[], disk: DiskState): PlaceStates {
  const states: PlaceStates = { moved: new Set(), gone: new Set(), lost: new Set(), changes: [] };
  // A folder that is not there while its drive is mounted was moved, not unplugged.
  const missing = (place: CheckPlace) => (isOffMountedDrives(place.path, disk.volumes) ? states.gone : states.lost).add(place.id);
  for (const place of places) {
    if (place.volumeUuid === null) {
      if (known(disk.exists, place.path)) missing(place);
      continue;
    }
    const same = disk.volumes.filter((volume) => volume.uuid === place.volumeUuid);
    if (same.length === 0) {
      states.gone.add(place.id);
    } else if (!same.some((volume) => volume.root === place.volumeRoot)) {
      if (same.length === 1 && place.volumeRoot) {
        const to = same[0];
        states.changes.push({
          kind: 'placeMoved',
          placeId: place.id,
          fromRoot: place.volumeRoot,
          toRoot: to.root,
          fromPath: place.path,
          toPath: movedPath(place.path, place.volumeRoot, to.root),
          fromName: place.volumeName,
          toName: to.name || place.volumeName,
        });
        states.moved.add(place.id);
      } else if (known(disk.exists, place.path)) {
        states.lost.add(place.id);
      }
    }
  }
  return states;
}

/** The listed file at each path, from every listing. */
function listedFiles(disk: DiskState): Map<string, IndexedFileOut> {
  const files = new Map<string, IndexedFileOut>();
  for (const listing of disk.listings.values()) for (const file of listing) files.set(file.path, file);
  return files;
}

/** The paths matched by name to exactly one track, per track. */
function ownFiles(tracks: readonly CheckTrack[], paths: readonly string[]): Map<string, string[]> {
  const { byTrack } = matchFilesToTracks(paths, tracks.map((track) => ({ id: track.id, title: track.title, names: track.names, catalogNo: track.catalogNo, year: track.year })));
  const owners = new Map<string, number>();
  for (const list of byTrack.values()) for (const path of list) owners.set(path, (owners.get(path) ?? 0) + 1);
  const own = new Map<string, string[]>();
  for (const [trackId, list] of byTrack) own.set(trackId, list.filter((path) => owners.get(path) === 1));
  return own;
}

function inFolder(path: string, folder: string): boolean {
  return samePath(parentDir(path), folder);
}

/** The new files of a track named for it, as the findings of its folders read them; stems marked. */
function newFilesOf(track: CheckTrack, candidates: readonly IndexedFileOut[], folders: readonly string[]): { add: IndexedFileOut[]; stems: string[] } {
  const existing: IndexedFileOut[] = track.files
    .filter((row) => row.path !== null && row.kind === 'version' && folders.some((folder) => inFolder(row.path!, folder)))
    .map((row) => ({ path: row.path!, size: row.size ?? 0, mtime: 0 }));
  const root = parentDir(track.folderPath!);
  const scan = classifyFindings([{ root, audio: [...existing, ...candidates].sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0)), projects: [], archives: [] }]);
  const keys = [...new Set(track.names.map(nameKey))].filter((key) => key !== '');
  const wanted = new Map(candidates.map((file) => [file.path, file]));
  const add: IndexedFileOut[] = [];
  const stems: string[] = [];
  const take = (path: string, stem: boolean) => {
    const file = wanted.get(path);
    if (!file) return;
    wanted.delete(path);
    add.push(file);
    if (stem) stems.push(path);
  };
  for (const finding of scan.findings) {
    const key = nameKey(finding.title);
    if (!keys.some((name) => key === name || key.startsWith(`${name} `))) continue;
    for (const file of finding.files.versions) if (!isStemFile(fileStem(file.path), track.names)) take(file.path, false);
    if (track.stemsFolder === null) for (const file of finding.files.stems) take(file.path, true);
  }
  return { add, stems };
}

/** The changes that bring the catalogue's file links in line with the disk, in the order they are applied. */
export function planFilesCheck(tracks: readonly CheckTrack[], places: readonly CheckPlace[], disk: DiskState): FilesChange[] {
  const states = placeStates(places, disk);
  const changes: FilesChange[] = [...states.changes];
  const offline: string[] = [];
  const moved: string[] = [];
  const relinks = new Map<string, { from: string; to: string; trackIds: string[] }>();
  const listed = listedFiles(disk);
  const own = ownFiles(tracks, [...listed.keys()]);
  const moves = findVolumeMoves(tracks, places, disk.volumes, disk.exists);
  const offDrives = (path: string) => isOffMountedDrives(path, disk.volumes);

  for (const track of tracks) {
    const folder = track.folderPath;
    if (folder === null) continue;
    const place = placeOfPath(folder, places);
    if (place && states.moved.has(place.id)) continue;
    if (place && states.gone.has(place.id)) {
      if (track.filesState !== 'offline') offline.push(track.id);
      continue;
    }
    if (place && states.lost.has(place.id)) {
      if (track.filesState !== 'moved') moved.push(track.id);
      continue;
    }
    if (known(disk.exists, folder)) {
      if (place) {
        if (track.filesState !== 'moved') moved.push(track.id);
      } else if (offDrives(folder)) {
        const linked = track.files.filter((row) => row.path !== null && row.size !== null && isPathWithin(row.path, folder));
        const fitting =
          linked.length === 0
            ? []
            : moves.filter((move) => {
                if (move.trackId !== track.id) return false;
                const listing = disk.remaps.get(move.folder);
                if (!listing) return false;
                const sizes = new Map(listing.map((file) => [normalizePath(file.path), file.size]));
                return linked.every((row) => sizes.get(normalizePath(movedPath(row.path!, move.from, move.to))) === row.size);
              });
        if (fitting.length === 1 && fitting[0].sure) {
          const key = `${fitting[0].from}\u0000${fitting[0].to}`;
          const group = relinks.get(key) ?? { from: fitting[0].from, to: fitting[0].to, trackIds: [] };
          group.trackIds.push(track.id);
          relinks.set(key, group);
        } else if (fitting.length > 0) {
          if (track.filesState !== 'moved') moved.push(track.id);
        } else if (track.filesState !== 'offline') {
          offline.push(track.id);
        }
      } else if (track.filesState !== 'moved') {
        moved.push(track.id);
      }
      continue;
    }
    const listing = disk.listings.get(folder);
    if (!listing) continue;

    // Rows known only by their file name.
    const paths = new Set(track.files.map((row) => row.path).filter((path): path is string => path !== null));
    if (track.files.some((row) => row.path === null)) {
      const byName = new Map<string, IndexedFileOut>();
      for (const file of listing) if (!file.cloud && inFolder(file.path, folder)) byName.set(normalizePath(baseName(file.path)), file);
      const rows: { id: string; path: string; size: number }[] = [];
      for (const row of track.files) {
        if (row.path !== null || row.file === null) continue;
        const file = byName.get(normalizePath(row.file));
        if (!file || paths.has(file.path)) continue;
        paths.add(file.path);
        rows.push({ id: row.id, path: file.path, size: file.size });
      }
      if (rows.length > 0) {
        changes.push({ kind: 'backfill', trackId: track.id, rows });
        if (track.filesState !== 'ok') changes.push({ kind: 'state', trackIds: [track.id], state: 'ok' });
        continue;
      }
    }

    // New files named for the track, in its folders.
    const rowFolders = [folder, ...track.files.filter((row) => row.path !== null && row.kind !== 'duplicate').map((row) => parentDir(row.path!))];
    const candidates = (own.get(track.id) ?? [])
      .map((path) => listed.get(path)!)
      .filter((file) => !file.cloud && !paths.has(file.path) && rowFolders.some((other) => inFolder(file.path, other)));
    const found = candidates.length > 0 ? newFilesOf(track, candidates, [...new Set(rowFolders)]) : { add: [], stems: [] };
    const add = found.add;
    const adding = new Set(add.map((file) => file.path));
    if (track.stemsFolder !== null) {
      for (const file of [...listing, ...(disk.listings.get(track.stemsFolder) ?? [])]) {
        if (file.cloud || paths.has(file.path) || adding.has(file.path) || !inFolder(file.path, track.stemsFolder)) continue;
        adding.add(file.path);
        add.push(file);
      }
    }

    // Missing and changed files. What is on a drive that is not mounted is offline, never missing.
    let away = false;
    let missingOwn = false;
    const remove: string[] = [];
    const missing = new Set<string>();
    for (const row of track.files) {
      if (row.path === null || row.kind === 'master') continue;
      const rowFolder = parentDir(row.path);
      const holders = [disk.listings.get(rowFolder), disk.listings.get(parentDir(rowFolder))].filter((list) => list !== undefined);
      const gone =
        known(disk.exists, rowFolder) ||
        (track.stemsFolder !== null && isPathWithin(row.path, track.stemsFolder) && known(disk.exists, track.stemsFolder)) ||
        (holders.length > 0 && !holders.some((list) => list.some((file) => file.path === row.path)));
      if (!gone) continue;
      if (offDrives(row.path)) {
        away = true;
        continue;
      }
      missing.add(row.path);
      if (row.kind === 'duplicate') remove.push(row.path);
      else missingOwn = true;
    }
    if (known(disk.exists, track.projectFile)) {
      if (offDrives(track.projectFile!)) away = true;
      else missingOwn = true;
    }
    const changed = track.files
      .filter((row) => {
        const file = row.path === null ? undefined : listed.get(row.path);
        return file !== undefined && !file.cloud && row.size !== null && file.size !== row.size && !missing.has(row.path!);
      })
      .map((row) => row.path!);
    if (add.length > 0 || remove.length > 0 || changed.length > 0) {
      const change: FilesChange = { kind: 'files', trackId: track.id, add, remove };
      if (changed.length > 0) change.changed = changed;
      if (found.stems.length > 0) change.stems = found.stems;
      changes.push(change);
    }
    const state: FilesState = missingOwn ? 'moved' : away ? 'offline' : 'ok';
    if (state === track.filesState || (state === 'ok' && track.filesState === null)) continue;
    if (state === 'moved') moved.push(track.id);
    else if (state === 'offline') offline.push(track.id);
    else changes.push({ kind: 'state', trackIds: [track.id], state: 'ok' });
  }

  if (offline.length > 0) changes.push({ kind: 'state', trackIds: offline, state: 'offline' });
  for (const group of relinks.values()) changes.push({ kind: 'relink', trackIds: group.trackIds, from: group.from, to: group.to });
  if (moved.length > 0) changes.push({ kind: 'state', trackIds: moved, state: 'moved' });
  return changes;
}
