// The interface's wrappers of the host's file commands. They never fail for
// ordinary failures, except `indexPlace`, which fails with the host's error
// and with ReadCut when a walk stops part way.
import { setDriveParents } from '../format/drives';
import { translate } from '../i18n';
import { callCommand } from '../shell/host';
import type { AudioFileOut, IndexedFileOut, PlaceIndexOut, VolumeOut } from '../scan/records';

/** An index that stopped part way; `partial` holds what was read. */
export class ReadCut extends Error {
  override readonly name = 'ReadCut';

  constructor(
    readonly root: string,
    readonly partial: PlaceIndexOut,
  ) {
    super(translate('Couldn’t finish reading “{name}”. Connect the drive and try again.', { name: lastComponent(root) }));
  }
}

function lastComponent(root: string): string {
  const trimmed = root.replace(/[\\/]+$/, '');
  const name = trimmed.slice(Math.max(trimmed.lastIndexOf('/'), trimmed.lastIndexOf('\\')) + 1);
  return name === '' ? root : name;
}

export function isReadCut(error: unknown): error is ReadCut {
  return error instanceof ReadCut;
}

/** The message of a ReadCut; null for any other error. */
export function readCutMessage(error: unknown): string | null {
  return isReadCut(error) ? error.message : null;
}

/** Tells the path rules which further folders the host names for drives; none on any failure. */
export async function readDriveParents(): Promise<void> {
  try {
    const answer = await callCommand<unknown>('drive_parents');
    if (Array.isArray(answer)) setDriveParents(answer.filter((parent): parent is string => typeof parent === 'string'));
  } catch {
    // An older host or a refused call: the system's places alone.
  }
}

/** Opens the folders to the player; answers how many were allowed, 0 on any failure or for no folders. */
export async function allowMedia(paths: readonly string[]): Promise<number> {
  if (paths.length === 0) return 0;
  try {
    const answer = await callCommand<unknown>('allow_media', { paths });
    return typeof answer === 'number' ? answer : 0;
  } catch {
    return 0;
  }
}

/** Walks the folder into its index. Rejects with the host's error text, or with ReadCut when the walk stopped part way. */
export async function indexPlace(path: string): Promise<PlaceIndexOut> {
  const index = await callCommand<PlaceIndexOut>('index_place', { path });
  if (index.incomplete) throw new ReadCut(path, index);
  return index;
}

/** Durations and sizes of the files, in the order asked; a file that cannot be read is left out. Rejects with the bridge's error. */
export function readAudio(paths: readonly string[]): Promise<AudioFileOut[]> {
  return paths.length === 0 ? Promise.resolve([]) : callCommand<AudioFileOut[]>('read_audio', { paths });
}

/** The audio files of each folder and of its direct subfolders; folders that cannot be read are left out. */
export async function listFolders(folders: readonly string[]): Promise<Map<string, IndexedFileOut[]>> {
  if (folders.length === 0) return new Map();
  const answer = await callCommand<Record<string, IndexedFileOut[]> | null>('list_folders', { paths: folders });
  return new Map(Object.entries(answer ?? {}));
}

/** The mounted volumes, the system disk first. Rejects with the bridge's error. */
export function mountedVolumes(): Promise<VolumeOut[]> {
  return callCommand<VolumeOut[]>('mounted_volumes');
}

/** Which of the paths exist, in one call. Rejects with the bridge's error. */
export async function pathsExist(paths: readonly string[]): Promise<Map<string, boolean>> {
  if (paths.length === 0) return new Map();
  const answer = await callCommand<boolean[]>('paths_exist', { paths });
  return new Map(paths.map((path, i) => [path, answer[i] === true]));
}
