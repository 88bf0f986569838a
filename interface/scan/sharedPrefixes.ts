// Naming prefixes a composer puts in front of many titles ("Album_Night Drive",
// "Album_Moon Song"), so that the titles are read without them.
import { INSTRUMENT_WORDS, isLibraryPath, splitPrefix } from './folderWords';
import { fileStem, foldersBetween, parentDir } from './paths';
import { isPlatformFolder } from './platformFolders';
import type { PlaceIndexOut } from './records';
import { isStemsFolderName } from './stems';
import { parseStockName } from './stockName';
import { projectTitleOf, titleOf } from './titles';
import { isVersionOnly } from './versionWords';
import { nameKey } from './words';

const STEM_NAMED = /^stems?[ _-]/i;

/** The prefix and the rest of a stem that may carry a shared prefix. */
export function prefixSplitOf(stem: string): { head: string; rest: string; headKey: string } | null {
  const split = splitPrefix(stem);
  if (!split) return null;
  if (!/\s[-–]\s/.test(stem) && !split.rest.includes(' ')) return null;
  const headKey = nameKey(split.head);
  if (headKey.length < 3 || !/\p{L}/u.test(headKey)) return null;
  const restTitle = titleOf(split.rest);
  if (restTitle === '' || isVersionOnly(restTitle) || INSTRUMENT_WORDS.has(nameKey(restTitle))) return null;
  return { ...split, headKey };
}

/** The keys of prefixes found before at least 2 titles in at least 2 folders, and no title themselves. */
export function sharedPrefixes(indexes: readonly PlaceIndexOut[]): Set<string> {
  const seen = new Map<string, { titles: Set<string>; folders: Set<string> }>();
  for (const index of indexes) {
    // Folder tests are the same for every file of a folder: null where the folder is passed over, else its folders' title keys.
    const folderTitleKeys = new Map<string, string[] | null>();
    for (const file of index.audio) {
      const stem = fileStem(file.path);
      if (STEM_NAMED.test(stem) || parseStockName(stem)) continue;
      // Most names split no prefix off: their folders need not be read.
      const split = prefixSplitOf(stem);
      if (!split) continue;
      const folder = parentDir(file.path);
      let titleKeys = folderTitleKeys.get(folder);
      if (titleKeys === undefined) {
        const folders = foldersBetween(file.path, index.root);
        const passedOver = isLibraryPath(file.path, index.root) || folders.some((name) => isStemsFolderName(name) || isPlatformFolder(name));
        titleKeys = passedOver ? null : folders.map((name) => nameKey(titleOf(name)));
        folderTitleKeys.set(folder, titleKeys);
      }
      if (titleKeys === null) continue;
      const { headKey } = split;
      if (titleKeys.some((key) => key === headKey || key.startsWith(`${headKey} `))) continue;
      const entry = seen.get(headKey) ?? { titles: new Set<string>(), folders: new Set<string>() };
      entry.titles.add(nameKey(titleOf(split.rest)));
      entry.folders.add(folder);
      seen.set(headKey, entry);
    }
  }
  const candidates = [...seen].filter(([, entry]) => entry.titles.size >= 2 && entry.folders.size >= 2).map(([key]) => key);
  // Reading every title costs as much as the rest, so only candidates pay for it.
  if (candidates.length === 0) return new Set();
  const known = new Set<string>();
  for (const index of indexes) {
    for (const path of index.projects) known.add(nameKey(projectTitleOf(fileStem(path))));
    for (const file of index.audio) known.add(nameKey(titleOf(fileStem(file.path))));
  }
  return new Set(candidates.filter((key) => !known.has(key)));
}
