// Whether a folder or file is named for a track, from the track's name keys.
import { numberPrefixCovers, isNumberRange } from './numbers';
import { baseName, isPathWithin, parentDir } from './paths';
import { isStemsFolderFor } from './stems';
import { folderKey, withoutDatePrefix } from './titles';
import { carriesName } from './nameSpan';
import { containsAnyWords, nameKey } from './words';

/** The folder's name holds a name key of the track (a leading date left out). */
export function nameHoldsKey(name: string, keys: readonly string[]): boolean {
  const key = nameKey(withoutDatePrefix(name));
  return containsAnyWords(key, keys);
}

/** A stems folder named for the track ("Stems", "Night Drive Stems"). */
export function isStemsFolderOfTrack(name: string, keys: readonly string[]): boolean {
  return isStemsFolderFor(name, (key) => keys.includes(key));
}

/** The folder is named for the track: it holds a name key or starts with its catalogue number, and holds no stems. */
export function isFolderNamedFor(folder: string, keys: readonly string[], catalogNo: string | number | null): boolean {
  const name = baseName(folder);
  return (nameHoldsKey(name, keys) || numberPrefixCovers(name, catalogNo)) && !isStemsFolderOfTrack(name, keys);
}

/** A folder of the track: named for it, no number range, and its key carries a name or it holds the track's stems. */
export function isTrackFolder(folder: string, keys: readonly string[]): boolean {
  const name = baseName(folder);
  if (!nameHoldsKey(name, keys) || isNumberRange(name)) return false;
  return keys.some((key) => carriesName(folderKey(name), key)) || isStemsFolderOfTrack(name, keys);
}

/** The folders from `folder` up to the root, the root included, nearest first. */
export function foldersUp(folder: string, root: string): string[] {
  const folders: string[] = [];
  for (let current = folder; isPathWithin(current, root); current = parentDir(current)) {
    folders.push(current);
    if (current.length <= root.length || parentDir(current) === current) break;
  }
  return folders;
}

/** The file's stem carries one of the keys. */
export function stemCarriesKey(stem: string, keys: readonly string[]): boolean {
  return keys.some((key) => carriesName(stem, key));
}
