// Comparison keys and word lists of names: every name test of the folder scan
// compares these, never the raw text.
import { BoundedCache } from './boundedCache';

export interface TokenList {
  /** The text normalised to NFKC; `at` and `end` index into it. */
  text: string;
  words: string[];
  at: number[];
  end: number[];
}

/**
 * The text before word `i`: before the first word, between two words, or
 * after the last when `i` is the number of words. Read from the positions
 * rather than kept, since word lists live on in the caches.
 */
export function gapAt(tokens: TokenList, i: number): string {
  const from = i === 0 ? 0 : tokens.end[i - 1];
  return tokens.text.slice(from, i < tokens.words.length ? tokens.at[i] : tokens.text.length);
}

const WORD_RUN = /[\p{L}\p{M}\p{N}'’]+/gu;
const APOSTROPHES = /['’]/g;

function foldWord(word: string): string {
  return word.toLowerCase().replace(APOSTROPHES, '').replace(/ё/g, 'е');
}

const ASCII_ONLY = /^[\x00-\x7f]*$/;

const APOSTROPHE = 39;

const isAsciiWordCode = (code: number) =>
  (code >= 48 && code <= 57) || (code >= 65 && code <= 90) || (code >= 97 && code <= 122) || code === APOSTROPHE;

// The lists are gathered in these and copied out at their length: lists
// grown word by word keep room for many more, and the caches keep them.
const gatheredWords: string[] = [];
const gatheredAt: number[] = [];
const gatheredEnd: number[] = [];

function gathered(text: string, count: number): TokenList {
  return { text, words: gatheredWords.slice(0, count), at: gatheredAt.slice(0, count), end: gatheredEnd.slice(0, count) };
}

// Most file names are plain ASCII, which NFKC leaves as it is and whose word
// characters are letters, digits and the apostrophe: read them by hand, the
// same way the expressions below would.
function tokenizeAscii(text: string): TokenList {
  let count = 0;
  let start = 0;
  while (start < text.length) {
    if (!isAsciiWordCode(text.charCodeAt(start))) {
      start += 1;
      continue;
    }
    let stop = start + 1;
    while (stop < text.length && isAsciiWordCode(text.charCodeAt(stop))) stop += 1;
    const run = text.slice(start, stop);
    const word = run.includes("'") ? run.toLowerCase().replace(APOSTROPHES, '') : run.toLowerCase();
    if (word !== '') {
      gatheredWords[count] = word;
      gatheredAt[count] = start;
      gatheredEnd[count] = stop;
      count += 1;
    }
    start = stop;
  }
  return gathered(text, count);
}

function tokenize(raw: string): TokenList {
  if (ASCII_ONLY.test(raw)) return tokenizeAscii(raw);
  const text = raw.normalize('NFKC');
  let count = 0;
  for (const match of text.matchAll(WORD_RUN)) {
    const word = foldWord(match[0]);
    if (word === '') continue;
    gatheredWords[count] = word;
    gatheredAt[count] = match.index;
    gatheredEnd[count] = match.index + match[0].length;
    count += 1;
  }
  return gathered(text, count);
}

const tokenLists = new BoundedCache<string, TokenList>(200_000);

/** The words of a text with the gaps around them (cached; callers must not change the result). */
export function tokenizeWords(text: string): TokenList {
  return tokenLists.remember(text, tokenize);
}

/**
 * The same, neither kept nor looked up: for passes that read each file name
 * once, whose lists would only crowd the cache and live on as garbage, and
 * for whose names a look-up in the large cache costs more than the reading.
 */
export function tokenizeOnce(text: string): TokenList {
  return tokenize(text);
}

const NOT_LETTER_OR_DIGIT = /[^\p{L}\p{M}\p{N}]+/gu;

function computeNameKey(text: string): string {
  return foldWord(ASCII_ONLY.test(text) ? text : text.normalize('NFKC')).replace(NOT_LETTER_OR_DIGIT, ' ').trim();
}

const SPACE = 32;

/**
 * The key of a text of ASCII letters and digits with single spaces between
 * words: the text in lower case; null for any other text. Most names are
 * such, and reading one is cheaper than a look-up in the large caches below.
 */
function plainKey(text: string): string | null {
  let afterSpace = true;
  for (let at = 0; at < text.length; at += 1) {
    const code = text.charCodeAt(at);
    if (code === SPACE) {
      if (afterSpace) return null;
      afterSpace = true;
    } else if (isAsciiWordCode(code) && code !== APOSTROPHE) afterSpace = false;
    else return null;
  }
  return afterSpace && text.length > 0 ? null : text.toLowerCase();
}

const nameKeys = new BoundedCache<string, string>(200_000);

/** NFKC, lower case, "ё" as "е", apostrophes dropped, other runs of non-letters as one space. */
export function nameKey(text: string): string {
  return plainKey(text) ?? nameKeys.remember(text, computeNameKey);
}

/** `nameKey` without spaces. */
export function compactKey(text: string): string {
  return nameKey(text).replace(/ /g, '');
}

/** The key holds the word key as whole words ("night drive remix" holds "night drive", not "night dri"). */
export function containsWords(key: string, wordKey: string): boolean {
  if (wordKey === '') return false;
  for (let at = key.indexOf(wordKey); at !== -1; at = key.indexOf(wordKey, at + 1)) {
    const end = at + wordKey.length;
    if ((at === 0 || key[at - 1] === ' ') && (end === key.length || key[end] === ' ')) return true;
  }
  return false;
}

/** The key holds one of the word keys as whole words. */
export function containsAnyWords(key: string, wordKeys: readonly string[]): boolean {
  // A plain loop: this runs for every file against every key, and a closure per call adds up.
  for (let i = 0; i < wordKeys.length; i += 1) if (containsWords(key, wordKeys[i])) return true;
  return false;
}

export const isDigits = (word: string): boolean => /^\d+$/.test(word);
