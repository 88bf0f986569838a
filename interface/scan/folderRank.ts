// Choosing the folder that holds a track's versions: each candidate folder is
// ranked by how well its path and files name the track.
import { underBackupFolder } from './folderWords';
import { numberPrefixCovers } from './numbers';
import { projectsAtOrBelow, type IndexGroups } from './indexGroups';
import { baseName, fileStem, parentDir, pathDepth } from './paths';
import type { FinderTrack, IndexedFileOut } from './records';
import { compareRanks, dropDuplicateRenders } from './renders';
import { foldersUp, isFolderNamedFor, nameHoldsKey, stemCarriesKey } from './trackNaming';
import { versionKey } from './versionKey';
import { versionLabelOf } from './versionLabel';
import { isDigits, nameKey, tokenizeWords } from './words';

/** Fewer path components first, then the shorter text, then alphabetical order. */
export function comparePlaces(a: string, b: string): number {
  return pathDepth(a) - pathDepth(b) || a.length - b.length || (a < b ? -1 : a > b ? 1 : 0);
}

export interface RankContext {
  track: FinderTrack;
  keys: readonly string[];
  root: string;
  groups: IndexGroups;
}

function isExactName(stem: string, track: FinderTrack): boolean {
  const words = tokenizeWords(stem).words;
  let start = 0;
  while (start < words.length && isDigits(words[start])) start += 1;
  if (start === words.length) return false;
  // The words are joined only for a name of their length: most files are no exact name.
  let length = words.length - start - 1;
  for (let i = start; i < words.length; i += 1) length += words[i].length;
  let rest: string | null = null;
  for (const name of track.names) {
    const key = nameKey(name);
    if (key.length !== length) continue;
    rest ??= words.slice(start).join(' ');
    if (key === rest) return true;
  }
  return false;
}

/** The rank vector of a versions folder (a larger number is better at each place). */
export function folderRank(context: RankContext, folder: string, files: readonly IndexedFileOut[], looseCount: number): number[] {
  const { track, keys, root, groups } = context;
  const upToRoot = foldersUp(folder, root).filter((up) => up !== root && up.length > root.length);
  const hasName = upToRoot.some((up) => nameHoldsKey(baseName(up), keys));
  const hasNumber = upToRoot.some((up) => numberPrefixCovers(baseName(up), track.catalogNo));
  const named = hasName && hasNumber ? 2 : hasName || hasNumber ? 1 : 0;
  const namedFolder = upToRoot.find((up) => isFolderNamedFor(up, keys, null)) ?? folder;
  const above = foldersUp(parentDir(namedFolder), root).filter((up) => up.length > root.length);
  const nearProjects = [...projectsAtOrBelow(groups, namedFolder), ...above.flatMap((up) => groups.projectsByFolder.get(up) ?? [])];
  const project = nearProjects.some((path) => !underBackupFolder(path, root)) ? 1 : 0;
  const titleKey = nameKey(track.title);
  const title = titleKey.length >= 4 && files.some((file) => stemCarriesKey(fileStem(file.path), [titleKey])) ? 1 : 0;
  const folderNamed = folder !== root && isFolderNamedFor(folder, keys, track.catalogNo) ? 1 : 0;
  const stage = files.some((file) => {
    const key = versionKey(fileStem(file.path), track.names);
    return key === null || key.stage >= 1;
  })
    ? 1
    : 0;
  const exact = files.some((file) => isExactName(fileStem(file.path), track)) ? 1 : 0;
  return [named, project, title, folderNamed, stage, files.length + looseCount, exact];
}

export interface VersionsChoice {
  folder: string;
  files: IndexedFileOut[];
  rank: number[];
}

/** The best-ranked folder of version candidates, with sibling folders of other cuts merged in. */
export function pickVersionsFolder(context: RankContext, byFolder: ReadonlyMap<string, IndexedFileOut[]>, looseByFolder: ReadonlyMap<string, number>): VersionsChoice | null {
  const ranked = [...byFolder]
    .filter(([, files]) => files.length > 0)
    .map(([folder, files]) => ({ folder, files, rank: folderRank(context, folder, files, looseByFolder.get(folder) ?? 0) }))
    .sort((a, b) => compareRanks(b.rank, a.rank) || pathDepth(a.folder) - pathDepth(b.folder) || (a.folder < b.folder ? -1 : a.folder > b.folder ? 1 : 0));
  if (ranked.length === 0) return null;
  const chosen = ranked[0];
  const names = context.track.names;
  const labelsOf = (files: readonly IndexedFileOut[]) => files.map((file) => versionLabelOf(baseName(file.path), names));
  const labels = new Set(labelsOf(chosen.files));
  const merged = [...chosen.files];
  const parent = parentDir(chosen.folder);
  let mergedAny = false;
  for (const sibling of ranked.slice(1)) {
    if (parentDir(sibling.folder) !== parent || !nameHoldsKey(baseName(sibling.folder), context.keys)) continue;
    const siblingLabels = labelsOf(sibling.files);
    if (siblingLabels.some((label) => labels.has(label))) continue;
    for (const label of siblingLabels) labels.add(label);
    merged.push(...sibling.files);
    mergedAny = true;
  }
  if (!mergedAny) return chosen;
  return { folder: parent, files: dropDuplicateRenders(merged, names), rank: chosen.rank };
}
