// Whether a music folder can be read now, and why not.
import type { MusicFolder } from '../../store/files/places';
import type { VolumeOut } from '../../scan/records';
import { isPathWithin } from '../../scan/paths';

export type PlaceState = 'here' | 'gone' | 'off';

function driveMounted(folder: MusicFolder, volumes: readonly VolumeOut[]): boolean {
  if (folder.volumeUuid) return volumes.some((volume) => volume.uuid === folder.volumeUuid);
  return volumes.some((volume) => isPathWithin(folder.path, volume.root));
}

/** The folder's path exists and it has no volume id or its volume is mounted. */
export function isPlaceReachable(folder: MusicFolder, exists: boolean, volumes: readonly VolumeOut[]): boolean {
  return exists && (!folder.volumeUuid || volumes.some((volume) => volume.uuid === folder.volumeUuid));
}

/** "here" when reachable; "gone" when its drive is mounted but the path is not there; else "off". */
export function placeState(folder: MusicFolder, exists: boolean, volumes: readonly VolumeOut[]): PlaceState {
  if (isPlaceReachable(folder, exists, volumes)) return 'here';
  return driveMounted(folder, volumes) && !exists ? 'gone' : 'off';
}
