// Renders whose names carry another candidate's title join that candidate.
import { isDateNamedProject } from './folderWords';
import { carriesName, nameStarts } from './nameSpan';
import { isNumberedFolder } from './numbers';
import { baseName, fileStem, isPathWithin, parentDir } from './paths';
import type { PlaceIndexOut } from './records';
import { titleOf } from './titles';
import { containsWords, nameKey, tokenizeWords } from './words';
import { type Candidate, Classification, isGeneric, pushTo } from './classification';

function namedForCandidate(folder: string, key: string, candidate: Candidate): boolean {
  const title = titleOf(baseName(folder));
  const titleKey = nameKey(title);
  if (titleKey === key || carriesName(baseName(folder), key)) return true;
  return !/[()[\]{}]/.test(title) && titleKey.length >= 4 && candidate.files.every((file) => containsWords(nameKey(fileStem(file.path)), titleKey));
}

function candidateKeysByFolder(state: Classification): Map<string, string[]> {
  const byFolder = new Map<string, string[]>();
  for (const [key, candidate] of state.candidates) for (const folder of candidate.folders) pushTo(byFolder, folder, key);
  return byFolder;
}

/**
 * The keys a file carries are runs of its words from a name start: the only
 * keys that can name every file of a candidate, found from its first file
 * without reading every key of its folders.
 */
function keysCarriedFrom(stem: string): Set<string> {
  const { words } = tokenizeWords(stem);
  return wordRuns(words, nameStarts(words));
}

/** The texts of the runs of words that begin at the starts, each once. */
function wordRuns(words: readonly string[], starts: Iterable<number>): Set<string> {
  const runs = new Set<string>();
  for (const start of starts) {
    let run = '';
    for (let end = start; end < words.length; end += 1) {
      run = end === start ? words[start] : `${run} ${words[end]}`;
      runs.add(run);
    }
  }
  return runs;
}

/** The runs of a key's words: a key's words are single-spaced, so these are the keys it holds as whole words. */
export function keyRuns(key: string): Set<string> {
  const words = key.split(' ');
  return wordRuns(words, words.keys());
}

/** The key is one of the candidate keys of the folders, or the title of one of them or of its parent. */
function isNearKey(otherKey: string, folders: readonly string[], keysIn: (folder: string) => ReadonlySet<string>): boolean {
  return folders.some(
    (folder) => keysIn(folder).has(otherKey) || nameKey(titleOf(baseName(folder))) === otherKey || nameKey(titleOf(baseName(parentDir(folder)))) === otherKey,
  );
}

export function mergeRenders(index: PlaceIndexOut, state: Classification): void {
  const byFolder = candidateKeysByFolder(state);
  // Each folder's keys as a set: a flat library holds thousands in one folder.
  const keySets = new Map<string, Set<string>>();
  const keysIn = (folder: string) => {
    let keys = keySets.get(folder);
    if (!keys) {
      keys = new Set(byFolder.get(folder) ?? []);
      keySets.set(folder, keys);
    }
    return keys;
  };
  for (const [key, candidate] of [...state.candidates]) {
    if (candidate.from !== 'renders' || candidate.files.length === 0 || !state.candidates.has(key)) continue;
    // A shorter near key that is still a candidate and that every file carries takes the candidate in.
    const shorter = [...keysCarriedFrom(fileStem(candidate.files[0].path))].some(
      (otherKey) =>
        otherKey.length < key.length &&
        otherKey !== '' &&
        state.candidates.has(otherKey) &&
        isNearKey(otherKey, candidate.folders, keysIn) &&
        candidate.files.every((file) => carriesName(fileStem(file.path), otherKey)),
    );
    if (shorter) {
      state.candidates.delete(key);
      continue;
    }
    const levels = candidate.folders.flatMap((folder) => [folder, parentDir(folder), parentDir(parentDir(folder))].filter((level) => level.length > index.root.length && isPathWithin(level, index.root)));
    const someNamed = levels.some((level) => namedForCandidate(level, key, candidate));
    const considered = someNamed ? candidate.folders : levels;
    const taker = considered
      .map((level) => nameKey(titleOf(baseName(level))))
      .find((levelKey) => levelKey !== key && state.candidates.has(levelKey) && !isDateNamedProject(levelKey));
    if (taker !== undefined && !considered.some((level) => namedForCandidate(level, key, candidate))) {
      for (const file of candidate.files) pushTo(state.unnamed, taker, file.path);
      state.candidates.delete(key);
      continue;
    }
    const folders = [...new Set(candidate.files.map((file) => parentDir(file.path)))];
    if (folders.length === 1 && isNumberedFolder(baseName(folders[0])) && /\d/.test(candidate.title)) {
      const folderTitle = titleOf(baseName(folders[0]));
      const folderTitleKey = nameKey(folderTitle);
      if (folderTitleKey !== key && folderTitleKey !== '' && !isGeneric(folderTitleKey)) {
        state.add(folderTitle, 'renders', folders[0]);
        for (const file of candidate.files) pushTo(state.unnamed, folderTitleKey, file.path);
        state.candidates.delete(key);
      }
    }
  }
}

/** For each folder, the candidates with files in a subfolder named after them below it. */
export function candidatesNamedBelow(state: Classification, root: string): Map<string, Set<string>> {
  // Sets, in the order found: the folders near the root collect every candidate.
  const below = new Map<string, Set<string>>();
  for (const [key, candidate] of state.candidates) {
    for (const inner of candidate.folders) {
      if (nameKey(titleOf(baseName(inner))) !== key) continue;
      for (let above = parentDir(inner); above.length >= root.length && isPathWithin(above, root); above = parentDir(above)) {
        const keys = below.get(above);
        if (keys) keys.add(key);
        else below.set(above, new Set([key]));
        if (parentDir(above) === above) break;
      }
    }
  }
  return below;
}
