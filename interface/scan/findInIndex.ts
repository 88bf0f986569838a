// The files of one track in one place index: versions folder and versions,
// project file and folder, stems, masters, and how sure that is.
import { pickVersionsFolder, type RankContext } from './folderRank';
import { underBackupFolder } from './folderWords';
import { audioAtOrBelow, folderOfAudio, foldersAtOrBelow, indexGroups, isInStems, nameKeysOf, projectsAtOrBelow, stemsFoldersOfList, stemsGroupsOf, type IndexGroups } from './indexGroups';
import type { TieNote } from './matchFiles';
import { carriesName } from './nameSpan';
import { isNumberRange } from './numbers';
import { baseName, fileStem, isPathWithin, parentDir, pathDepth } from './paths';
import { underPlatformFolder } from './platformFolders';
import { pickProjectFile } from './projectFile';
import type { FileEntry, FinderTrack, FoundFiles, IndexedFileOut, PlaceIndexOut, WhyReason } from './records';
import { splitVersionsAndLoose } from './renders';
import { isStemsArchive, isStemsFolderFor } from './stems';
import { folderKey, projectTitleOf } from './titles';
import { foldersUp, isFolderNamedFor, isTrackFolder, nameHoldsKey } from './trackNaming';
import { containsAnyWords, nameKey } from './words';

export interface IndexSearch {
  track: FinderTrack;
  keys: readonly string[];
  /** The track's matched audio files in this index. */
  files: readonly IndexedFileOut[];
  index: PlaceIndexOut;
  tie: TieNote | null;
  matchedProjects: readonly string[];
  isTaken?: (path: string) => boolean;
  isProjectTaken?: (path: string) => boolean;
}

export interface IndexResult {
  found: FoundFiles;
  /** [has versions, named, project, title, folder named, has project file, has stems folder, stage, count, exact]. */
  rank: number[];
}

/**
 * The files as entries, pushed rather than mapped: map makes packed arrays in the interpreter and holey ones in
 * optimised code, and the spreads and sorts reading them were thrown back at each new kind.
 */
function entries(files: readonly IndexedFileOut[]): FileEntry[] {
  const out: FileEntry[] = [];
  for (const file of files) out.push({ path: file.path, size: file.size });
  return out;
}
const byPath = (a: FileEntry, b: FileEntry) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0);

// A search asks this for the same few folders several times, and each answer reads every folder's name.
const namedUpBySearch = new WeakMap<IndexSearch, Map<string, readonly string[]>>();

/** The folders from `folder` up to the root named for the search's track, nearest first (shared: callers must not change it). */
function namedUp(folder: string, search: IndexSearch): readonly string[] {
  let known = namedUpBySearch.get(search);
  if (!known) namedUpBySearch.set(search, (known = new Map()));
  let named = known.get(folder);
  if (!named) known.set(folder, (named = foldersUp(folder, search.index.root).filter((up) => isFolderNamedFor(up, search.keys, search.track.catalogNo))));
  return named;
}

/** Projects of two different titles, one of them not the track's: a folder of several tracks. */
function mixesTracks(folder: string, search: IndexSearch): boolean {
  const titles = new Set<string>();
  let foreign = false;
  for (const path of projectsAtOrBelow(indexGroups(search.index), folder)) {
    if (underBackupFolder(path, search.index.root)) continue;
    const title = nameKey(projectTitleOf(fileStem(path)));
    titles.add(title);
    if (!containsAnyWords(title, search.keys)) foreign = true;
  }
  return titles.size >= 2 && foreign;
}

function chooseStemsFolder(search: IndexSearch, groups: IndexGroups, start: string, candidate: string | null): string | null {
  const { root } = search.index;
  const parent = parentDir(start);
  const base = parent.length > root.length && isPathWithin(parent, root) ? parent : root;
  // The stems folders inside the candidate are those the grouping lists under it.
  const { stemsFoldersUnder } = stemsGroupsOf(groups);
  const inCandidate = candidate === null ? [] : (stemsFoldersUnder.get(candidate) ?? []);
  const insideCandidate = new Set(inCandidate);
  const options = stemsFoldersOfList(stemsFoldersUnder.get(base) ?? [], inCandidate, search.keys).filter((option) => {
    const { folder } = option;
    if (folder === base) return false;
    const inside = insideCandidate.has(option);
    const named = containsAnyWords(option.key, search.keys);
    if (!inside && !named) return false;
    const name = baseName(folder);
    const known = nameKeysOf(search.index);
    if (!isStemsFolderFor(name, (key) => known.has(key)) && !isTrackFolder(folder, search.keys)) return false;
    return inside || foldersUp(folder, base).some((up) => up !== base && isTrackFolder(up, search.keys));
  });
  options.sort((a, b) => b.files.length - a.files.length || pathDepth(a.folder) - pathDepth(b.folder));
  return options[0]?.folder ?? null;
}

/**
 * The audio under a destination folder below `top` that is not `taken`, and
 * the archives not in a backup folder that are named for the track, hold
 * stems or lie under a destination folder.
 */
function mastersBelow(groups: IndexGroups, top: string, root: string, keys: readonly string[], taken: readonly FileEntry[]): { audio: IndexedFileOut[]; archives: IndexedFileOut[] } {
  const audio: IndexedFileOut[] = [];
  const archives: IndexedFileOut[] = [];
  let takenPaths: Set<string> | null = null;
  // The folders between tell the same for every file of a folder: each is read once, and most below a track hold no destination.
  for (const folder of foldersAtOrBelow(groups, top)) {
    const inFolder = `${folder}/_`;
    const underPlatform = folder !== top && underPlatformFolder(inFolder, top);
    if (underPlatform) {
      takenPaths ??= new Set(taken.map((file) => file.path));
      for (const file of groups.audioByFolder.get(folder) ?? []) if (!takenPaths.has(file.path)) audio.push(file);
    }
    const folderArchives = groups.archivesByFolder.get(folder);
    if (folderArchives === undefined || underBackupFolder(inFolder, root)) continue;
    for (const file of folderArchives) {
      if (underPlatform || containsAnyWords(nameKey(fileStem(file.path)), keys) || isStemsArchive(file.path)) archives.push(file);
    }
  }
  return { audio, archives };
}

function searchOnce(search: IndexSearch, files: readonly IndexedFileOut[]): IndexResult | null {
  const { track, keys, index } = search;
  const { root } = index;
  const groups = indexGroups(index);
  const split = splitVersionsAndLoose(files, track.names, keys, index);
  const looseByFolder = new Map<string, number>();
  for (const file of split.loose) {
    const folder = folderOfAudio(groups, file);
    looseByFolder.set(folder, (looseByFolder.get(folder) ?? 0) + 1);
  }
  const context: RankContext = { track, keys, root, groups };
  const choice = pickVersionsFolder(context, split.byFolder, looseByFolder);
  if (!choice && search.matchedProjects.length === 0 && split.inStemsFolders.length === 0) return null;
  const versionsFolder = choice?.folder ?? null;
  const versions = entries(choice?.files ?? []);

  const named = versionsFolder === null ? [] : namedUp(versionsFolder, search);
  const namedFolder = named[0] ?? null;
  const candidate = [...named].reverse().find((folder) => !isNumberRange(baseName(folder)) && !mixesTracks(folder, search)) ?? null;

  const measureFrom = namedFolder ?? versionsFolder ?? parentDir(search.matchedProjects[0] ?? root);
  const projectFile = pickProjectFile({
    keys,
    matchedProjects: search.matchedProjects,
    measureFrom,
    root,
    projectFolder: candidate,
    projectsByFolder: groups.projectsByFolder,
    isProjectTaken: search.isProjectTaken,
  });
  let projectFolder = namedFolder;
  if (projectFile !== null) {
    const home = parentDir(projectFile);
    const below = home.length > root.length && isPathWithin(home, root);
    if (below && (namedFolder !== null ? isPathWithin(namedFolder, home) : isFolderNamedFor(home, keys, track.catalogNo))) projectFolder = home;
  }

  const rootNamed = nameHoldsKey(baseName(root), keys) && !isNumberRange(baseName(root));
  const stemsStart = candidate ?? (versionsFolder !== null && rootNamed ? root : versionsFolder);
  let stemsFolder = stemsStart === null ? null : chooseStemsFolder(search, groups, stemsStart, candidate);
  if (stemsFolder !== null && versionsFolder !== null && isPathWithin(versionsFolder, stemsFolder)) stemsFolder = null;
  let stems: FileEntry[];
  if (stemsFolder !== null) stems = entries(groups.audioByFolder.get(stemsFolder) ?? []);
  else {
    const versionFolders = new Set(versions.map((file) => parentDir(file.path)));
    if (versionsFolder !== null) versionFolders.add(versionsFolder);
    const looseHere = split.loose.filter((file) => versionFolders.has(folderOfAudio(groups, file)) || (candidate !== null && isPathWithin(file.path, candidate)));
    const nearStems = split.inStemsFolders.filter((file) => {
      const above = parentDir(folderOfAudio(groups, file));
      return versionFolders.has(above) || above === candidate;
    });
    stems = entries([...looseHere, ...nearStems]);
  }

  const from = versionsFolder ?? (projectFile !== null ? parentDir(projectFile) : projectFolder);
  const highestNamed = from === null ? null : [...namedUp(from, search)].reverse().find((folder) => !isNumberRange(baseName(folder)));
  const mastersTop = highestNamed ?? (projectFolder !== null && !isNumberRange(baseName(projectFolder)) ? projectFolder : null);
  let masters: FileEntry[] = [];
  if (mastersTop !== null) {
    const { audio, archives } = mastersBelow(groups, mastersTop, root, keys, [...versions, ...stems]);
    const stemsArchives = versions.length > 0 && stems.length === 0 ? archives.filter((file) => isStemsArchive(file.path) && !underPlatformFolder(file.path, mastersTop)) : [];
    stems = stems.length === 0 ? entries(stemsArchives) : stems;
    masters = entries([...audio, ...archives.filter((file) => !stemsArchives.includes(file))]).sort(byPath);
  }

  const why: WhyReason[] = [];
  if (search.tie) why.push({ kind: 'sharedName', ...search.tie });
  if (keys.every((key) => key.length < 6)) why.push({ kind: 'short' });
  const found: FoundFiles = { versionsFolder, versions, stemsFolder, stems, projectFile, projectFolder, masters, sure: why.length === 0 };
  if (why.length > 0) found.why = why;
  const folderRankOf = choice?.rank ?? [0, 0, 0, 0, 0, 0, 0];
  const [namedRank, projectRank, titleRank, folderNamedRank, stage, count, exact] = folderRankOf;
  return {
    found,
    rank: [versions.length > 0 ? 1 : 0, namedRank, projectRank, titleRank, folderNamedRank, projectFile !== null ? 1 : 0, stemsFolder !== null ? 1 : 0, stage, count, exact],
  };
}

/** Other names of the track's folders ("Night Drive (Sunset Mix)" may name files "Sunset Mix"). */
function otherNames(search: IndexSearch, found: FoundFiles): { top: string; names: string[] } | null {
  const start = [found.versionsFolder, found.projectFolder].filter((folder): folder is string => folder !== null);
  const folders = [...new Set(start.flatMap((folder) => namedUp(folder, search)))].filter((folder) => !isNumberRange(baseName(folder)));
  if (folders.length === 0) return null;
  const names = [
    ...new Set(
      folders.map((folder) => folderKey(baseName(folder))).filter((key) => key.length >= 4 && !search.keys.some((own) => carriesName(key, own))),
    ),
  ];
  if (names.length === 0) return null;
  const top = folders.reduce((highest, folder) => (pathDepth(folder) < pathDepth(highest) ? folder : highest));
  return { top, names };
}

/** The track's files in one index; a second search adds files named after its folders' other names. */
export function findFilesInIndex(search: IndexSearch): IndexResult | null {
  const first = searchOnce(search, search.files);
  if (!first || !search.isTaken || first.found.versionsFolder === null) return first;
  const other = otherNames(search, first.found);
  if (!other) return first;
  const groups = indexGroups(search.index);
  const matched = new Set(search.files.map((file) => file.path));
  const added = audioAtOrBelow(groups, other.top).filter(
    (file) =>
      !matched.has(file.path) &&
      !search.isTaken!(file.path) &&
      !isInStems(groups, file.path) &&
      other.names.some((name) => carriesName(fileStem(file.path), name)),
  );
  return added.length === 0 ? first : searchOnce(search, [...search.files, ...added]);
}
