// The Files tab's writes: adding, removing and locating music folders,
// marking one as not a copy, and adding or hiding a new folder. Each ends in
// one notice on failure and pushes its undo step on success.
import { folderDisplayName } from '../../card/files/locationTrails';
import { translate, translatePlural } from '../../i18n';
import { isPathWithin, movedPath, samePath } from '../../scan/paths';
import { callCommand } from '../../shell/host';
import { chooseOpenPath } from '../../shell/fileDialogs';
import type { VolumeOut } from '../../scan/records';
import type { CatalogDb } from '../../store/db/catalogDb';
import { hideInboxFolder, unhideInboxFolder } from '../../store/files/hiddenFolders';
import { deletePlace, ensurePlace, placeSortOrder, repointPlace, restorePlace, setPlaceBackupOf, type MusicFolder } from '../../store/files/places';
import { saveTrackFiles } from '../../store/files/trackFiles';
import { rewriteTrackPaths, setFilesState } from '../../store/files/trackFilesLinks';
import type { TrackFileRefs } from '../../store/files/trackFilesRefs';
import { deleteTrackRows, createTrack } from '../../store/tracks/tracks';
import { restoreSnapshotRows, snapshotTracks } from '../../store/undo/snapshots';
import type { UndoCommands } from '../../store/undo/undoCommands';
import { allowMedia, indexPlace, readAudio } from '../hostFiles';
import { dropPlaceIndex } from '../placeIndexes';
import { requestFilesCheck, type FilesChanged } from '../runFilesCheck';
import { placeFollowers } from './placeFollowers';
import type { NewFolder } from './readMusicFolders';
import type { GoneGroup } from './statusCard';

export interface FolderActions {
  db: CatalogDb;
  flash(message: string): void;
  scheduleUndo: UndoCommands['scheduleUndo'];
  /** The catalogue changed; the main window reads it again. */
  onChanged(): void;
  refresh(): Promise<void>;
  /** What a files check the tab runs reports. */
  onChecked: FilesChanged;
}

/** A folder dialog's answer; null for a cancel, and for a dialog error after telling it. */
export async function pickFolder(actions: Pick<FolderActions, 'flash'>, title: string): Promise<string | null> {
  try {
    return await chooseOpenPath({ title, directory: true });
  } catch (error) {
    console.error('folder dialog', error);
    actions.flash(translate('Could not open that folder.'));
    return null;
  }
}

/** The volume holding the path; null when the host can't tell. */
async function volumeOf(path: string): Promise<VolumeOut | null> {
  return callCommand<VolumeOut | null>('volume_of', { path }).catch(() => null);
}

/** Why the path can't be added beside the listed folders, or null when it can. */
export function addRefusal(path: string, folders: readonly MusicFolder[]): string | null {
  const trimmed = (text: string) => text.replace(/(.)[\\/]+$/, '$1');
  if (folders.some((folder) => samePath(trimmed(folder.path), trimmed(path)))) return translate('That folder is already in the list.');
  const outer = folders.find((folder) => isPathWithin(path, folder.path));
  return outer ? translate('“{name}” is inside “{outer}”, which is already in the list.', { name: folderDisplayName(path), outer: folderDisplayName(outer.path) }) : null;
}

/**
 * Asks for a folder and adds it with its volume, opened to the player;
 * answers the path added, or null when nothing was (refusals and failures are told).
 */
export async function addMusicFolder(actions: FolderActions, folders: readonly MusicFolder[]): Promise<string | null> {
  const path = await pickFolder(actions, translate('Choose a folder where your music lives'));
  if (path === null) return null;
  const refusal = addRefusal(path, folders);
  if (refusal) {
    actions.flash(refusal);
    return null;
  }
  try {
    const volume = await volumeOf(path);
    await ensurePlace(actions.db, { path, volumeUuid: volume?.uuid ?? null, volumeName: volume?.name ?? null, volumeRoot: volume?.root ?? null });
    await allowMedia([path]);
    await actions.refresh();
    return path;
  } catch (error) {
    console.error('add music folder', error);
    actions.flash(translate('Couldn’t add “{name}”. Check the drive is connected, then try again.', { name: folderDisplayName(path) }));
    return null;
  }
}

/** Removes the folder from the list (undoable); answers false after telling a failure. */
export async function removeMusicFolder(actions: FolderActions, folder: MusicFolder): Promise<boolean> {
  const { db } = actions;
  const name = folderDisplayName(folder.path);
  try {
    const order = await placeSortOrder(db, folder.id);
    await deletePlace(db, folder.id);
    const settle = async () => {
      await actions.refresh();
      actions.onChanged();
    };
    await settle();
    actions.scheduleUndo(
      translate('Removed “{name}” from music folders', { name }),
      async () => {
        await restorePlace(db, folder, order);
        await settle();
      },
      'routine',
      {
        redo: async () => {
          await deletePlace(db, folder.id);
          await settle();
        },
      },
    );
    return true;
  } catch (error) {
    console.error('remove music folder', error);
    actions.flash(translate('Couldn’t remove “{name}” from the list. Try again.', { name }));
    return false;
  }
}

/** Marks the folder as no copy of another (undoable). */
export async function markNotACopy(actions: FolderActions, folder: MusicFolder): Promise<void> {
  const { db } = actions;
  const was = folder.backupOf;
  try {
    await setPlaceBackupOf(db, folder.id, null);
    await actions.refresh();
    actions.scheduleUndo(translate('“{name}” is not a copy', { name: folderDisplayName(folder.path) }), async () => {
      await setPlaceBackupOf(db, folder.id, was);
      await actions.refresh();
    }, 'routine', {
      redo: async () => {
        await setPlaceBackupOf(db, folder.id, null);
        await actions.refresh();
      },
    });
  } catch (error) {
    console.error('not a copy', error);
    actions.flash(translate('Couldn’t change that. Try again.'));
  }
}

interface FolderMove {
  folder: MusicFolder;
  to: string;
  toRoot: string | null;
  /** The drive of the new path, when the host could tell. */
  toDrive: { name: string | null; uuid: string | null } | undefined;
  followers: string[];
}

/** The ids' files states, to put back on undo. */
async function filesStatesOf(db: CatalogDb, ids: readonly string[]): Promise<Map<string, string | null>> {
  const rows = await db.select<{ id: string; files_state: string | null }>('SELECT id, files_state FROM tracks WHERE id IN (SELECT value FROM json_each(?))', [JSON.stringify(ids)]);
  return new Map(rows.map((row) => [String(row.id), row.files_state === null ? null : String(row.files_state)]));
}

async function restoreFilesStates(db: CatalogDb, states: ReadonlyMap<string, string | null>): Promise<void> {
  const byState = new Map<string | null, string[]>();
  for (const [id, state] of states) byState.set(state, [...(byState.get(state) ?? []), id]);
  for (const [state, ids] of byState) await setFilesState(db, ids, state);
}

/**
 * Asks where the gone group is now, moves each of its music folders found
 * there with the tracks that follow it (undoable), and tells which folders
 * were not there. Nothing changes for a cancel or the same path.
 */
export async function locateGoneGroup(actions: FolderActions, group: GoneGroup, folders: readonly MusicFolder[], tracks: readonly TrackFileRefs[]): Promise<void> {
  const { db } = actions;
  const name = group.rootName;
  const chosen = await pickFolder(actions, translate('Where is “{name}” now?', { name }));
  if (chosen === null || samePath(chosen, group.root)) return;
  const members = folders.filter((folder) => group.placeIds.includes(folder.id));
  try {
    const moves: FolderMove[] = [];
    let notFound = 0;
    for (const folder of members) {
      const to = movedPath(folder.path, group.root, chosen);
      const index = await indexPlace(to).catch(() => null);
      const { follow, stay } = index ? placeFollowers(tracks, folder.path, to, index) : { follow: [], stay: [] };
      if (index === null || (follow.length === 0 && stay.length > 0)) {
        notFound += 1;
        continue;
      }
      const volume = await volumeOf(to);
      moves.push({ folder, to, toRoot: volume?.root ?? folder.volumeRoot, toDrive: volume ? { name: volume.name || null, uuid: volume.uuid } : undefined, followers: follow });
    }
    const toName = folderDisplayName(chosen);
    if (moves.length === 0) {
      actions.flash(translate('The tracks of “{name}” are not in “{to}”. Choose the folder that holds them.', { name, to: toName }));
      return;
    }
    const followers = [...new Set(moves.flatMap((move) => move.followers))];
    const states = await filesStatesOf(db, followers);
    const forward = async () => {
      let moved = 0;
      for (const move of moves) {
        await repointPlace(db, move.folder.id, move.to, move.toRoot, move.toDrive);
        if (move.followers.length > 0) moved += await rewriteTrackPaths(db, move.folder.path, move.to, move.followers);
        dropPlaceIndex(move.folder.path);
      }
      if (followers.length > 0) await setFilesState(db, followers, 'ok');
      // The tracks that did not follow get their state now, not at the next check.
      await requestFilesCheck(db, false, actions.onChecked, () => true).catch((error: unknown) => console.warn('files check', error));
      actions.onChanged();
      await actions.refresh();
      return moved;
    };
    const back = async () => {
      for (const move of moves) {
        if (move.followers.length > 0) await rewriteTrackPaths(db, move.to, move.folder.path, move.followers);
        await repointPlace(db, move.folder.id, move.folder.path, move.folder.volumeRoot, { name: move.folder.volumeName, uuid: move.folder.volumeUuid });
        dropPlaceIndex(move.to);
      }
      await restoreFilesStates(db, states);
      actions.onChanged();
      await actions.refresh();
    };
    const moved = await forward();
    if (notFound > 0) {
      actions.flash(translatePlural(notFound, '{n} folder was not in “{to}”. Locate it on its own.', '{n} folders were not in “{to}”. Locate them on their own.', { to: toName }));
    }
    const message = moved === 0 ? translate('“{name}” found', { name }) : translatePlural(moved, '“{name}” found. {n} track follows', '“{name}” found. {n} tracks follow', { name });
    actions.scheduleUndo(message, back, 'routine', { redo: async () => void (await forward()) });
  } catch (error) {
    console.error('locate music folder', error);
    actions.flash(translate('Couldn’t move “{name}” to the new folder. Try again.', { name }));
  }
}

/** Adds the new folder as a track in progress with its files (undoable); needs the folder's index cached. */
export async function addNewFolderTrack(actions: FolderActions, entry: NewFolder): Promise<void> {
  const { db } = actions;
  const files = entry.finding.files;
  const name = entry.title;
  try {
    const id = await createTrack(db, { title: entry.title, stage: 'in_progress', folderPath: entry.folder });
    const played = [...files.versions.map((file) => ({ ...file, kind: 'version' as const })), ...files.stems.map((file) => ({ ...file, kind: 'stem' as const }))];
    const lengths = new Map((await readAudio(played.map((file) => file.path)).catch(() => [])).map((audio) => [audio.path, audio]));
    await saveTrackFiles(db, id, {
      files: [
        ...played.map((file) => ({ path: file.path, size: file.size, kind: file.kind, durationSecs: lengths.get(file.path)?.duration_secs ?? null, cloud: lengths.get(file.path)?.cloud })),
        ...files.masters.map((file) => ({ path: file.path, size: file.size, kind: 'master' as const })),
        ...(files.copies ?? []).map((file) => ({ path: file.path, size: file.size, kind: 'duplicate' as const })),
      ],
      projectFile: files.projectFile,
      projectFolder: files.projectFolder,
      stemsFolder: files.stemsFolder,
      versionsFolder: files.versionsFolder ?? entry.folder,
      updateDurations: true,
    });
    actions.onChanged();
    await actions.refresh();
    let snapshot: Awaited<ReturnType<typeof snapshotTracks>> | null = null;
    actions.scheduleUndo(translate('Added “{name}” to In progress', { name }), async () => {
      snapshot = await snapshotTracks(db, [id]);
      await deleteTrackRows(db, [id]);
      actions.onChanged();
      await actions.refresh();
    }, 'destructive', {
      redo: async () => {
        if (snapshot) await restoreSnapshotRows(db, snapshot);
        actions.onChanged();
        await actions.refresh();
      },
    });
  } catch (error) {
    console.error('add new folder', error);
    actions.flash(translate('Couldn’t add “{name}” as a track. Check the drive is connected, then try again.', { name }));
  }
}

/** Hides the new folder from the list (undoable). */
export async function hideNewFolder(actions: FolderActions, entry: NewFolder): Promise<void> {
  const { db } = actions;
  const name = entry.title;
  try {
    await hideInboxFolder(db, entry.folder);
    await actions.refresh();
    actions.scheduleUndo(translate('Hid “{name}”', { name }), async () => {
      await unhideInboxFolder(db, entry.folder);
      await actions.refresh();
    }, 'routine', {
      redo: async () => {
        await hideInboxFolder(db, entry.folder);
        await actions.refresh();
      },
    });
  } catch (error) {
    console.error('hide new folder', error);
    actions.flash(translate('Couldn’t hide “{name}”. Try again.', { name }));
  }
}
