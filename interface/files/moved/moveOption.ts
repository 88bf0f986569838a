// Candidate new folders for a moved folder's files and the way one new
// folder relinks a track (its option).
import { movedPrefixes } from '../../scan/placePaths';
import { ancestorDir, baseName, isPathWithin, movedPath, normalizePath, parentDir, pathDepth, relativeToRoot } from '../../scan/paths';
import type { FileKind } from '../../store/files/trackFilesLabels';
import type { TrackFileRefs, VersionFileRef } from '../../store/files/trackFilesRefs';
import { nameSizeKey, spelled, type FileLookup } from './fileLookup';
import type { ProjectAnswer } from './projectSearch';
import { fileNameKey } from '../../scan/titles';

export interface ArchivesNear {
  dir: string | null;
  versions: string[];
  stems: string | null;
  project: string | null;
}

export interface MoveOption {
  trackId: string;
  from: string;
  /** The new versions folder. */
  to: string;
  folderPath: string | null;
  projectFolder: string | null;
  projectFile: string | null;
  stemsFolder: string | null;
  rows: Array<{ id: string; path: string }>;
  verified: number;
  versions: number;
  stems: number;
  projectFound: boolean;
  stemsFound: boolean;
  zipOnly: boolean;
  zips: ArchivesNear | null;
  drop: string[];
  add: Array<{ path: string; size: number | null; kind: FileKind }>;
}

/** A file row with a path and a size, in normal form. */
export interface SizedFile {
  id: string;
  path: string;
  size: number;
  kind: FileKind;
}

export function sizedFiles(track: TrackFileRefs): SizedFile[] {
  return track.files
    .filter((file): file is VersionFileRef & { path: string; size: number } => file.path !== null && file.size !== null)
    .map((file) => ({ id: file.id, path: normalizePath(file.path), size: file.size, kind: file.kind }));
}

/** The file is indexed at the path with the same size. */
export function foundAt(lookup: FileLookup, path: string, size: number): boolean {
  return lookup.sizeAt.get(path) === size || lookup.archiveSize.get(path) === size;
}

/**
 * New folders that hold the files at the same place as the old folder did,
 * each with the paths of the files it holds. The old folder is never one;
 * with `sameName`, only folders named as the old one.
 */
export function candidateFolders(files: readonly SizedFile[], oldFolder: string, lookup: FileLookup, sameName = false): Map<string, Set<string>> {
  const candidates = new Map<string, Set<string>>();
  const oldName = baseName(oldFolder);
  for (const file of files) {
    if (!isPathWithin(file.path, oldFolder) || file.path === oldFolder) continue;
    const relative = relativeToRoot(file.path, oldFolder);
    const levels = pathDepth(relative);
    for (const path of lookup.byNameSize.get(nameSizeKey(file.path, file.size)) ?? []) {
      if (!path.endsWith(relative)) continue;
      const folder = ancestorDir(path, levels);
      if (folder === oldFolder || folder === '' || (sameName && baseName(folder) !== oldName)) continue;
      const held = candidates.get(folder) ?? new Set<string>();
      held.add(file.path);
      candidates.set(folder, held);
    }
  }
  return candidates;
}

/** The only candidate, else the only one holding all the files, else null. */
export function singlePick(candidates: ReadonlyMap<string, ReadonlySet<string>>, fileCount: number): string | null {
  if (candidates.size === 1) return [...candidates.keys()][0];
  const full = [...candidates].filter(([, held]) => held.size >= fileCount);
  return full.length === 1 ? full[0][0] : null;
}

export function versionsOf(files: readonly SizedFile[]): SizedFile[] {
  return files.filter((file) => file.kind === 'version');
}

export function stemsOf(files: readonly SizedFile[]): SizedFile[] {
  return files.filter((file) => file.kind === 'stem');
}

/** The highest of the folder and up to `levels` folders above it whose title is one of the names. */
export function ownFolderOf(folder: string, nameKeys: ReadonlySet<string>, levels: number): string {
  let best = folder;
  let current = folder;
  for (let step = 0; step < levels; step += 1) {
    current = parentDir(current);
    if (current === '' || current === parentDir(current)) break;
    if (nameKeys.has(fileNameKey(baseName(current)))) best = current;
  }
  return best;
}

/** The project file's folder, raised up to 2 levels while the parent's title is one of the names. */
export function projectHome(projectFile: string, nameKeys: ReadonlySet<string>): string {
  let folder = parentDir(projectFile);
  for (let step = 0; step < 2; step += 1) {
    const parent = parentDir(folder);
    if (parent === '' || parent === folder || !nameKeys.has(fileNameKey(baseName(folder)))) break;
    folder = parent;
  }
  return folder;
}

export function trackNameKeys(track: TrackFileRefs): Set<string> {
  return new Set([track.title, ...track.names].map(fileNameKey).filter((key) => key !== ''));
}

/** The project folder for a new project file: as far above it as the old one was, when the tail agrees. */
export function projectFolderFor(track: TrackFileRefs, newProject: string): string {
  const oldFile = track.projectFile ? normalizePath(track.projectFile) : null;
  const oldFolder = track.projectFolder ? normalizePath(track.projectFolder) : null;
  if (oldFile && oldFolder && isPathWithin(oldFile, oldFolder)) {
    const relative = relativeToRoot(oldFile, oldFolder);
    if (newProject.endsWith(relative)) return ancestorDir(newProject, pathDepth(relative));
  }
  return parentDir(newProject);
}

interface StemsChoice {
  folder: string | null;
  found: number;
}

function chooseStems(track: TrackFileRefs, files: readonly SizedFile[], newFolder: string, projectFile: string | null, lookup: FileLookup, relocate: (path: string) => string | null): StemsChoice {
  if (!track.stemsFolder) return { folder: null, found: 0 };
  const oldStems = normalizePath(track.stemsFolder);
  const stems = stemsOf(files).filter((file) => isPathWithin(file.path, oldStems));
  const foundUnder = (folder: string) => stems.filter((file) => foundAt(lookup, movedPath(file.path, oldStems, folder), file.size)).length;
  const relocated = relocate(oldStems);
  if (relocated !== null && (stems.length === 0 ? lookup.dirs.has(relocated) : foundUnder(relocated) > 0)) {
    return { folder: relocated, found: foundUnder(relocated) };
  }
  if (stems.length === 0) return { folder: null, found: 0 };
  const names = trackNameKeys(track);
  const homes = [ownFolderOf(newFolder, names, 4)];
  if (projectFile) homes.push(projectHome(projectFile, names));
  const sameName = candidateFolders(stems, oldStems, lookup, true);
  const near = new Map([...sameName].filter(([folder, held]) => held.size >= stems.length || homes.some((home) => isPathWithin(folder, home))));
  let pick = singlePick(near, stems.length);
  if (pick === null && near.size === 0 && stems.length >= 2) {
    const any = new Map([...candidateFolders(stems, oldStems, lookup)].filter(([, held]) => held.size >= stems.length));
    pick = singlePick(any, stems.length);
  }
  return pick === null ? { folder: null, found: 0 } : { folder: pick, found: foundUnder(pick) };
}

/**
 * How the track relinks when its versions folder `from` is now `to`; with
 * `project`, that project file is taken as found. Paths in normal form; new
 * paths spelled as the index read them.
 */
export function moveOption(track: TrackFileRefs, from: string, to: string, lookup: FileLookup, answer: ProjectAnswer, project?: string): MoveOption {
  const files = sizedFiles(track);
  const prefixes = movedPrefixes(from, to);
  const passes = (path: string) => lookup.sizeAt.has(path) || lookup.projects.has(path) || lookup.dirs.has(path) || lookup.archiveSize.has(path);
  const relocate = (path: string): string | null => {
    if (isPathWithin(path, from)) {
      const moved = movedPath(path, from, to);
      return passes(moved) ? moved : null;
    }
    if (prefixes.from !== '' && isPathWithin(path, prefixes.from)) {
      const moved = movedPath(path, prefixes.from, prefixes.to);
      return passes(moved) ? moved : null;
    }
    return null;
  };
  const inOld = files.filter((file) => isPathWithin(file.path, from));
  const verified = inOld.filter((file) => foundAt(lookup, movedPath(file.path, from, to), file.size)).length;
  const versions = versionsOf(inOld).filter((file) => foundAt(lookup, movedPath(file.path, from, to), file.size)).length;

  const oldProject = track.projectFile ? normalizePath(track.projectFile) : null;
  const relocatedProject = oldProject ? relocate(oldProject) : null;
  const projectFile =
    project ?? (relocatedProject !== null && lookup.projects.has(relocatedProject) ? relocatedProject : answer.state === 'found' ? answer.file : null);
  let projectFolder: string | null;
  if (projectFile !== null) {
    projectFolder = projectFolderFor(track, projectFile);
  } else {
    const oldFolder = track.projectFolder ? normalizePath(track.projectFolder) : null;
    const moved = oldFolder ? relocate(oldFolder) : null;
    projectFolder = moved !== null && lookup.dirs.has(moved) ? moved : oldFolder;
  }

  const stems = chooseStems(track, files, to, projectFile, lookup, relocate);
  const oldStems = track.stemsFolder ? normalizePath(track.stemsFolder) : null;
  const rows: Array<{ id: string; path: string }> = [];
  for (const file of files) {
    let moved: string | null = null;
    if (oldStems && stems.folder && file.kind === 'stem' && isPathWithin(file.path, oldStems)) {
      const candidate = movedPath(file.path, oldStems, stems.folder);
      moved = foundAt(lookup, candidate, file.size) ? candidate : null;
    } else {
      moved = relocate(file.path);
    }
    if (moved !== null && moved !== file.path) rows.push({ id: file.id, path: spelled(lookup, moved) });
  }
  const spell = (path: string | null) => (path === null ? null : spelled(lookup, path));
  return {
    trackId: track.id,
    from: track.folderPath ?? from,
    to: spelled(lookup, to),
    folderPath: spelled(lookup, to),
    projectFolder: projectFolder === null ? null : projectFile !== null || projectFolder !== normalizePath(track.projectFolder ?? '') ? spell(projectFolder) : track.projectFolder,
    projectFile: projectFile === null ? track.projectFile : spell(projectFile),
    stemsFolder: stems.folder === null ? track.stemsFolder : spell(stems.folder),
    rows,
    verified,
    versions,
    stems: stems.found,
    projectFound: projectFile !== null,
    stemsFound: stems.folder !== null,
    zipOnly: false,
    zips: null,
    drop: [],
    add: [],
  };
}
