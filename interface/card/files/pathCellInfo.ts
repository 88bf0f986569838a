// What the Library's path columns show for a track: the path, its words and whether it is off.
import { translate } from '../../i18n';
import type { MusicFolder } from '../../store/files/places';
import { driveNameOf, mountRootOfPath } from '../../format/drives';
import { baseName, isPathWithin, parentDir } from '../../scan/paths';
import { projectAppName } from '../../scan/projects';
import { folderDisplayName, locationTrail } from './locationTrails';
import type { FilesTrack } from './filesLayout';

export type PathColumn = 'projectFolder' | 'projectFile' | 'versionsFolder';

export interface PathCellInfo {
  path: string;
  name: string;
  /** A file (the project) rather than a folder. */
  file: boolean;
  label: string;
  hover: string;
  off: string | null;
}

function columnPath(column: PathColumn, track: FilesTrack): string | null {
  if (column === 'projectFile') return track.projectFile;
  if (column === 'versionsFolder') return track.folderPath;
  return track.projectFolder || (track.projectFile ? parentDir(track.projectFile) : null);
}

function offText(path: string, track: FilesTrack): string | null {
  const versions = track.folderPath;
  if (!versions) return null;
  if (track.filesState === 'moved' && isPathWithin(path, versions)) return translate('The files have moved.');
  const root = mountRootOfPath(versions);
  if (track.filesState === 'offline' && root !== null && isPathWithin(path, root)) {
    const drive = driveNameOf(versions);
    return drive ? translate('“{name}” is not connected.', { name: drive }) : translate('The drive is not connected.');
  }
  return null;
}

/** The cell of a path column, or null when the track has no such path. */
export function pathCellInfo(column: PathColumn, track: FilesTrack, folders: readonly MusicFolder[]): PathCellInfo | null {
  const path = columnPath(column, track);
  if (!path) return null;
  const trail = locationTrail(path, folders);
  const title = track.title.trim();
  if (column === 'projectFile') {
    const name = baseName(path);
    const app = projectAppName(path);
    const unnamed = app === 'Project';
    return {
      path,
      name,
      file: true,
      label: unnamed ? translate('Open {name}', { name }) : translate('Open {name} in {app}', { name, app }),
      hover: `${trail}\n${unnamed ? translate('Click to open the project.') : translate('Click to open in {app}.', { app })}`,
      off: offText(path, track),
    };
  }
  const label =
    column === 'projectFolder'
      ? title
        ? translate('Show the project folder of {title} in folder', { title })
        : translate('Show the project folder of this track in folder')
      : title
        ? translate('Show the versions folder of {title} in folder', { title })
        : translate('Show the versions folder of this track in folder');
  return {
    path,
    name: folderDisplayName(path),
    file: false,
    label,
    hover: `${trail}\n${translate('Click to show in folder.')}`,
    off: offText(path, track),
  };
}
