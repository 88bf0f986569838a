// Stems: single-instrument renders of a track, the folders that hold them and
// the archives they are shipped in.
import { BoundedCache } from './boundedCache';
import { nameSetOf, spanInName } from './nameSets';
import { fileStem, foldersBetween } from './paths';
import { parseStockName } from './stockName';
import { fileNameKey, folderKey } from './titles';
import { nameStarts, wordsAt, type NameSpan } from './nameSpan';
import { isStemWordTail, isVersionLikeWord } from './versionWords';
import { containsAnyWords, containsWords, gapAt, isDigits, nameKey, tokenizeWords, type TokenList } from './words';

const STEM_MARKS = new Set(['stem', 'stems', 'trackout', 'trackouts', 'multitrack', 'multitracks']);

/** The words say stems: a stems word (after version words only), or exactly "insert" or "audio" and a number. */
function marksStems(words: readonly string[], from: number): boolean {
  // The words from `from` on, read in place: this runs for every name at every start.
  if (words.length - from === 2 && (words[from] === 'insert' || words[from] === 'audio') && isDigits(words[from + 1])) return true;
  let mark = from;
  while (mark < words.length && !STEM_MARKS.has(words[mark])) mark += 1;
  if (mark === words.length) return false;
  for (let i = from; i < mark; i += 1) if (!isVersionLikeWord(words[i])) return false;
  return true;
}

/**
 * A known name followed by words that say stems. The ordinary name test would
 * read "Night Drive Stems" as one title, since a stems word ends no name.
 */
function nameBeforeStemsWords(tokens: TokenList, names: readonly (readonly string[])[]): NameSpan | null {
  let best: NameSpan | null = null;
  for (const start of nameStarts(tokens.words)) {
    for (const name of names) {
      const end = start + name.length;
      if (name.length === 0 || end > tokens.words.length || !wordsAt(tokens.words, start, name)) continue;
      if (marksStems(tokens.words, end) && (best === null || name.length > best.end - best.start)) best = { start, end };
    }
  }
  return best;
}

/** The file is a stem of the track with these names ("Night Drive Kick 2", "Night Drive Stems"). */
export function isStemFile(stem: string, names: readonly string[]): boolean {
  const stock = parseStockName(stem);
  if (stock) return stock.type === 'stem';
  const set = nameSetOf(names);
  const found = spanInName(set, stem);
  const tokens = found?.tokens ?? tokenizeWords(stem);
  const span = found?.known ? found.span : (nameBeforeStemsWords(tokens, set.words) ?? found?.span ?? null);
  if (!span) return false;
  const { words } = tokens;
  if (span.end >= words.length) return false;
  for (let i = span.end; i < words.length; i += 1) if (STEM_MARKS.has(words[i])) return true;
  if (marksStems(words, span.end)) return true;
  if (/[([{]/.test(gapAt(tokens, span.end))) return false;
  return isStemWordTail(tokens, span.end);
}

/** List S: words naming a folder of stems. */
const STEMS_FOLDER_WORDS = [
  'stem', 'stems', 'multitrack', 'multitracks', 'multi track', 'multi tracks', 'trackout', 'trackouts', 'track out',
  'track outs', 'split', 'splits',
];
const LEADING_FOLDER_NUMBER = /^(?:\d{1,4}\s*[.)\]_-]+\s+|\d{1,3}_(?=\S))/;

const stemsFolderKeys = new BoundedCache<string, string | null>(100_000);

function computeStemsFolderKey(name: string): string | null {
  const key = nameKey(name.replace(LEADING_FOLDER_NUMBER, ''));
  return containsAnyWords(key, STEMS_FOLDER_WORDS) ? key : null;
}

/** The key of a stems folder's name (without a leading number); null for other folders. */
export function stemsFolderKey(name: string): string | null {
  return stemsFolderKeys.remember(name, computeStemsFolderKey);
}

/**
 * The folder holds stems: it is named by a stems word alone, or by a stems
 * word before or after a name that `isKnownName` accepts.
 */
export function isStemsFolderFor(name: string, isKnownName: (key: string) => boolean): boolean {
  const key = stemsFolderKey(name);
  if (key === null) return false;
  if (STEMS_FOLDER_WORDS.includes(key)) return true;
  return STEMS_FOLDER_WORDS.some((word) => {
    const rest = key.startsWith(`${word} `) ? key.slice(word.length + 1) : key.endsWith(` ${word}`) ? key.slice(0, -word.length - 1) : null;
    return rest !== null && rest !== '' && isKnownName(fileNameKey(rest));
  });
}

const stemWordKeys = new WeakMap<ReadonlySet<string>, string[]>();

/** Known keys holding the word stem or stems, longest first. */
function keysWithStemWord(knownKeys: ReadonlySet<string>): string[] {
  let keys = stemWordKeys.get(knownKeys);
  if (!keys) {
    keys = [...knownKeys].filter(hasStemWord);
    stemWordKeys.set(knownKeys, keys);
  }
  return keys;
}

const hasStemWord = (key: string) => containsWords(key, 'stem') || containsWords(key, 'stems');

/**
 * The file lies in a stems folder below the root, or its own name says stems
 * once the names that merely contain the word (a track "Stem Cell") are taken out.
 */
export function isInStemsFolder(path: string, root: string, knownKeys: ReadonlySet<string>): boolean {
  return isStemsFolderPath(path, root, knownKeys) || stemSaysStems(path, root, knownKeys);
}

/** A folder between the root and the file at `path` is a stems folder. */
export function isStemsFolderPath(path: string, root: string, knownKeys: ReadonlySet<string>): boolean {
  const folders = foldersBetween(path, root);
  // Only a stems word beside a name asks for the keys of the folders above.
  let folderKeys: string[] | null = null;
  return folders.some((folder, i) => isStemsFolderFor(folder, (key) => knownKeys.has(key) || (folderKeys ??= folders.map(folderKey)).slice(0, i).includes(key)));
}

const PLAIN_WITHOUT_APOSTROPHE = /^[\x00-\x26\x28-\x7f]*$/;

/** The file's own name says stems, once the names that merely contain the word are taken out. */
export function stemSaysStems(path: string, root: string, knownKeys: ReadonlySet<string>): boolean {
  const stem = fileStem(path);
  // Plain ASCII without apostrophes keeps its letters in its key: no "stem" in it, no stems word.
  if (PLAIN_WITHOUT_APOSTROPHE.test(stem) && !/stem/i.test(stem)) return false;
  let key = nameKey(stem);
  if (!hasStemWord(key)) return false;
  const folderKeys = foldersBetween(path, root).map(folderKey);
  const names = [...keysWithStemWord(knownKeys), ...folderKeys.filter(hasStemWord)]
    .filter((name) => containsWords(key, name))
    .sort((a, b) => b.length - a.length);
  for (const name of names) key = ` ${key} `.replace(` ${name} `, ' ').trim();
  return hasStemWord(key);
}

const STEMS_FOLDER_NAME_WORDS = [
  'stem', 'stems', 'trackout', 'trackouts', 'track out', 'track outs', 'multitrack', 'multitracks', 'multi track',
  'multi tracks', 'splits',
];

/** A folder name of the folder findings' stems folders. */
export function isStemsFolderName(name: string): boolean {
  return containsAnyWords(nameKey(name), STEMS_FOLDER_NAME_WORDS);
}

const STEMS_ARCHIVE_WORDS = [
  'stem', 'stems', 'multitrack', 'multitracks', 'multi track', 'multi tracks', 'trackout', 'trackouts', 'track out',
  'track outs',
];

/** A zip, rar or 7z archive of stems. */
export function isStemsArchive(path: string): boolean {
  return /\.(?:zip|rar|7z)$/i.test(path) && containsAnyWords(nameKey(fileStem(path)), STEMS_ARCHIVE_WORDS);
}
