// Which tracks of a music folder move along when the folder is found elsewhere.
import { isPathWithin, movedPath } from '../../scan/paths';
import type { PlaceIndexOut } from '../../scan/records';
import type { TrackFileRefs } from '../../store/files/trackFilesRefs';

export interface Followers {
  follow: string[];
  stay: string[];
}

type FollowingTrack = Pick<TrackFileRefs, 'id' | 'folderPath' | 'projectFolder' | 'projectFile' | 'stemsFolder' | 'files'>;

/**
 * Of the tracks with a link inside `oldFolder`: those whose sized files there
 * are all at the same place under `newFolder` with the same size, and whose
 * project file there is found too, follow; the others stay.
 */
export function placeFollowers(tracks: readonly FollowingTrack[], oldFolder: string, newFolder: string, newIndex: PlaceIndexOut): Followers {
  const sizes = new Map<string, number>();
  for (const file of [...newIndex.audio, ...newIndex.archives]) sizes.set(file.path, file.size);
  const projects = new Set(newIndex.projects);
  const inside = (path: string | null): path is string => path !== null && isPathWithin(path, oldFolder);
  const out: Followers = { follow: [], stay: [] };
  for (const track of tracks) {
    const links = [track.folderPath, track.projectFolder, track.projectFile, track.stemsFolder, ...track.files.map((file) => file.path)];
    if (!links.some(inside)) continue;
    const sized = track.files.filter((file) => inside(file.path) && file.size !== null);
    const filesThere = sized.every((file) => sizes.get(movedPath(file.path!, oldFolder, newFolder)) === file.size);
    const projectThere = !inside(track.projectFile) || projects.has(movedPath(track.projectFile, oldFolder, newFolder));
    (sized.length > 0 && filesThere && projectThere ? out.follow : out.stay).push(track.id);
  }
  return out;
}
