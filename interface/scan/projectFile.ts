// The project file of a track among the projects named after it.
import { LOSING_PROJECT_WORDS, underBackupFolder } from './folderWords';
import { fileStem, isPathWithin, parentDir, pathDepth } from './paths';
import { foldersUp, isTrackFolder, stemCarriesKey } from './trackNaming';
import { nameKey } from './words';

export interface ProjectSearch {
  keys: readonly string[];
  matchedProjects: readonly string[];
  /** The folder distances are measured from. */
  measureFrom: string;
  root: string;
  projectFolder: string | null;
  projectsByFolder: ReadonlyMap<string, string[]>;
  isProjectTaken?: (path: string) => boolean;
}

function losesTies(path: string): boolean {
  return nameKey(fileStem(path)).split(' ').some((word) => LOSING_PROJECT_WORDS.has(word));
}

function insideTrackFolder(folder: string, root: string, keys: readonly string[]): boolean {
  return foldersUp(folder, root).some((up) => up.length > root.length && isTrackFolder(up, keys));
}

/** The nearest, plainest project named after the track; else the only project of its project folder. */
export function pickProjectFile(search: ProjectSearch): string | null {
  const { keys, measureFrom, root, projectFolder } = search;
  const candidates = search.matchedProjects.filter((path) => {
    if (underBackupFolder(path, root) || !stemCarriesKey(fileStem(path), keys)) return false;
    const home = parentDir(path);
    if (projectFolder !== null && isPathWithin(path, projectFolder)) return true;
    return isPathWithin(measureFrom, home) || insideTrackFolder(home, root, keys);
  });
  if (candidates.length === 0) {
    const direct = projectFolder === null ? [] : (search.projectsByFolder.get(projectFolder) ?? []);
    return direct.length === 1 && !search.isProjectTaken?.(direct[0]) ? direct[0] : null;
  }
  const distance = (path: string) => (isPathWithin(measureFrom, parentDir(path)) ? pathDepth(measureFrom) - pathDepth(parentDir(path)) : 99);
  return [...candidates].sort(
    (a, b) =>
      distance(a) - distance(b) ||
      Number(losesTies(a)) - Number(losesTies(b)) ||
      fileStem(a).length - fileStem(b).length ||
      (a < b ? -1 : a > b ? 1 : 0),
  )[0];
}
