// Which drives the moved-folder search reads: the drives of the gone music
// folders and of the moved tracks' folders, never the system disk.
import { baseName, isPathWithin } from '../../scan/paths';
import type { VolumeOut } from '../../scan/records';
import type { MusicFolder } from '../../store/files/places';

export interface DriveToSearch {
  root: string;
  name: string;
}

function deepestRoot(path: string, volumes: readonly VolumeOut[]): VolumeOut | null {
  let best: VolumeOut | null = null;
  for (const volume of volumes) {
    if (isPathWithin(path, volume.root) && (best === null || volume.root.length > best.root.length)) best = volume;
  }
  return best;
}

const isSystemRoot = (root: string) => root === '/' || root === '' || /^[Cc]:[\\/]?$/.test(root);

/** Each drive root once, named by its volume name, else its last component, else the root. */
export function drivesToSearch(gone: readonly MusicFolder[], volumes: readonly VolumeOut[], trackFolders: readonly string[]): DriveToSearch[] {
  const found: VolumeOut[] = [];
  for (const folder of gone) {
    const volume = (folder.volumeUuid ? volumes.find((one) => one.uuid === folder.volumeUuid) : undefined) ?? deepestRoot(folder.path, volumes);
    if (volume) found.push(volume);
  }
  for (const folder of trackFolders) {
    const volume = deepestRoot(folder, volumes);
    if (volume) found.push(volume);
  }
  const drives: DriveToSearch[] = [];
  for (const volume of found) {
    if (isSystemRoot(volume.root) || drives.some((drive) => drive.root === volume.root)) continue;
    drives.push({ root: volume.root, name: volume.name || baseName(volume.root) || volume.root });
  }
  return drives;
}
