// A track's matched files split into version candidates by folder and loose
// files, with repeated renders of one cut dropped.
import { folderOfAudio, indexGroups, nameKeysOf, shareHolds, stemsGroupsOf, type StemsShare } from './indexGroups';
import { isStemsFolderFor, isStemFile } from './stems';
import { baseName, fileStem, foldersBetween } from './paths';
import { isPlatformFolder } from './platformFolders';
import type { IndexedFileOut, PlaceIndexOut } from './records';
import { folderKey } from './titles';
import { nameHoldsKey } from './trackNaming';
import type { VersionKey } from './nameSets';
import { versionKey } from './versionKey';
import { versionLabelOf } from './versionLabel';

const LOSSLESS = /\.(?:wav|aif|aiff|flac)$/i;

function renderRank(file: IndexedFileOut, name: string, stem: string, key: VersionKey | null): number[] {
  const numbered = /_(\d{1,2})$/.exec(stem);
  return [LOSSLESS.test(name) ? 1 : 0, numbered ? Number(numbered[1]) : 0, key?.clean ? 1 : 0, key?.stage ?? 0, file.mtime, -name.length];
}

/** Compares rank vectors element by element; positive when `a` is better. */
export function compareRanks(a: readonly number[], b: readonly number[]): number {
  for (let i = 0; i < Math.max(a.length, b.length); i += 1) {
    const difference = (a[i] ?? 0) - (b[i] ?? 0);
    if (difference !== 0) return difference;
  }
  return 0;
}

/** Of several renders of the same cut (a wav and an mp3, a mix and its master), the best stays. */
export function dropDuplicateRenders(files: readonly IndexedFileOut[], names: readonly string[]): IndexedFileOut[] {
  if (files.length < 2) return [...files];
  const stems = files.map((file) => fileStem(file.path));
  const found = stems.map((stem) => versionKey(stem, names));
  const counts = new Map<string, number>();
  let repeated = false;
  for (const one of found) {
    if (one === null) continue;
    const count = (counts.get(one.key) ?? 0) + 1;
    counts.set(one.key, count);
    if (count > 1) repeated = true;
  }
  if (!repeated) return [...files];
  const best = new Map<string, { file: IndexedFileOut; name: string; rank: number[] }>();
  files.forEach((file, i) => {
    const key = found[i]?.key ?? null;
    const name = baseName(file.path);
    const group = key === null ? `\u0001${i}` : (counts.get(key) ?? 0) > 1 ? `${key}\u0000${versionLabelOf(name, names)}` : key;
    const rank = renderRank(file, name, stems[i], found[i]);
    const kept = best.get(group);
    const order = kept ? compareRanks(rank, kept.rank) : 1;
    if (!kept || order > 0 || (order === 0 && name < kept.name)) best.set(group, { file, name, rank });
  });
  const staying = new Set([...best.values()].map(({ file }) => file));
  return files.filter((file) => staying.has(file));
}

export interface VersionSplit {
  /** Version candidates by folder. */
  byFolder: Map<string, IndexedFileOut[]>;
  loose: IndexedFileOut[];
  /** Files directly in stems folders, left for the stems choice. */
  inStemsFolders: IndexedFileOut[];
}

/** Splits a track's matched files: platform copies out, stems loose, the rest by folder without repeated renders. */
export function splitVersionsAndLoose(files: readonly IndexedFileOut[], names: readonly string[], keys: readonly string[], index: PlaceIndexOut): VersionSplit {
  const groups = indexGroups(index);
  const { stemsInFolder } = stemsGroupsOf(groups);
  const known = nameKeysOf(index);
  const rootNamed = nameHoldsKey(baseName(index.root), keys);
  const byFolder = new Map<string, IndexedFileOut[]>();
  const loose: IndexedFileOut[] = [];
  const inStemsFolders: IndexedFileOut[] = [];
  // The folder tests hold for every file of a folder, and a track's files come folder by folder.
  let folder = '';
  let platformCopy = false;
  let stemsFolder = false;
  let stemsShare: StemsShare | undefined;
  for (const file of files) {
    const fileFolder = folderOfAudio(groups, file);
    if (fileFolder !== folder || file === files[0]) {
      folder = fileFolder;
      stemsShare = stemsInFolder.get(folder);
      const folders = foldersBetween(file.path, index.root);
      const platformAt = folders.findIndex(isPlatformFolder);
      platformCopy = platformAt !== -1 && (rootNamed || folders.slice(0, platformAt).some((name) => nameHoldsKey(name, keys)));
      const above = folders.slice(0, -1);
      stemsFolder = folders.length > 0 && isStemsFolderFor(baseName(folder), (key) => known.has(key) || above.some((name) => folderKey(name) === key));
    }
    if (platformCopy) continue;
    if (shareHolds(stemsShare, file.path)) {
      if (stemsFolder) inStemsFolders.push(file);
      else loose.push(file);
      continue;
    }
    if (isStemFile(fileStem(file.path), names)) {
      loose.push(file);
      continue;
    }
    const group = byFolder.get(folder);
    if (group) group.push(file);
    else byFolder.set(folder, [file]);
  }
  for (const [folder, group] of byFolder) byFolder.set(folder, dropDuplicateRenders(group, names));
  return { byFolder, loose, inStemsFolders };
}
