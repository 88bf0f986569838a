// Where a track's files live, for matching moved folders to tracks.

export interface TrackFolderFields {
  catalogNo?: string | null;
  year?: number | null;
  /** The versions folder. */
  folderPath?: string | null;
  projectFolder?: string | null;
  stemsFolder?: string | null;
  projectFile?: string | null;
}

/** The path is the folder or lies under it; a folder written with a final "/" counts the same. */
export function isSameOrUnder(path: string, folder: string): boolean {
  const base = folder.length > 1 ? folder.replace(/\/+$/, '') : folder;
  if (base === '/') return path.startsWith('/');
  return path === base || path.startsWith(`${base}/`);
}

function folderOfFile(file: string): string | null {
  const at = file.lastIndexOf('/');
  return at > 0 ? file.slice(0, at) : at === 0 ? '/' : null;
}

/** The versions folder, else the project folder, else the stems folder, else the project file's folder. */
export function trackFolderOf(track: TrackFolderFields): string | null {
  return track.folderPath || track.projectFolder || track.stemsFolder || (track.projectFile ? folderOfFile(track.projectFile) : null);
}

/** The track's folder lies in, or holds, any of the folders. */
export function trackFolderOverlaps(track: TrackFolderFields, folders: readonly string[]): boolean {
  const own = trackFolderOf(track);
  return own !== null && folders.some((folder) => isSameOrUnder(own, folder) || isSameOrUnder(folder, own));
}

/** The path holds the track's year as a segment and a segment starting with its number and "." or a space. */
export function pathHasCatalogNo(track: TrackFolderFields, path: string): boolean {
  const number = track.catalogNo?.trim();
  if (!number || track.year === null || track.year === undefined) return false;
  const segments = path.split('/');
  const year = String(track.year);
  return (
    segments.includes(year) &&
    segments.some((segment) => segment.startsWith(`${number}.`) || segment.startsWith(`${number} `))
  );
}
