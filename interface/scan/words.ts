// Comparison keys and word lists of names: every name test of the folder scan
// compares these, never the raw text.
import { BoundedCache } from './boundedCache';

export interface TokenList {
  /** The text normalised to NFKC; `at` and `end` index into it. */
  text: string;
  words: string[];
  /** The text before the first word, between words and after the last: one more than words. */
  gaps: string[];
  at: number[];
  end: number[];
}

const WORD_RUN = /[\p{L}\p{M}\p{N}'’]+/gu;
const APOSTROPHES = /['’]/g;

function foldWord(word: string): string {
  return word.toLowerCase().replace(APOSTROPHES, '').replace(/ё/g, 'е');
}

const ASCII_ONLY = /^[\x00-\x7f]*$/;

const isAsciiWordCode = (code: number) =>
  (code >= 48 && code <= 57) || (code >= 65 && code <= 90) || (code >= 97 && code <= 122) || code === 39;

// Most file names are plain ASCII, which NFKC leaves as it is and whose word
// characters are letters, digits and the apostrophe: read them by hand, the
// same way the expressions below would.
function tokenizeAscii(text: string): TokenList {
  const words: string[] = [];
  const gaps: string[] = [];
  const at: number[] = [];
  const end: number[] = [];
  let gapStart = 0;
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
      gaps.push(text.slice(gapStart, start));
      words.push(word);
      at.push(start);
      end.push(stop);
      gapStart = stop;
    }
    start = stop;
  }
  gaps.push(text.slice(gapStart));
  return { text, words, gaps, at, end };
}

function tokenize(raw: string): TokenList {
  if (ASCII_ONLY.test(raw)) return tokenizeAscii(raw);
  const text = raw.normalize('NFKC');
  const words: string[] = [];
  const gaps: string[] = [];
  const at: number[] = [];
  const end: number[] = [];
  let gapStart = 0;
  for (const match of text.matchAll(WORD_RUN)) {
    const word = foldWord(match[0]);
    if (word === '') continue;
    const start = match.index;
    gaps.push(text.slice(gapStart, start));
    words.push(word);
    at.push(start);
    end.push(start + match[0].length);
    gapStart = start + match[0].length;
  }
  gaps.push(text.slice(gapStart));
  return { text, words, gaps, at, end };
}

const tokenLists = new BoundedCache<string, TokenList>(200_000);

/** The words of a text with the gaps around them (cached; callers must not change the result). */
export function tokenizeWords(text: string): TokenList {
  return tokenLists.remember(text, tokenize);
}

/**
 * The same, not kept: for passes that read each file name once, whose lists
 * would only crowd the cache and live on as garbage.
 */
export function tokenizeOnce(text: string): TokenList {
  return tokenLists.get(text) ?? tokenize(text);
}

const NOT_LETTER_OR_DIGIT = /[^\p{L}\p{M}\p{N}]+/gu;

function computeNameKey(text: string): string {
  return foldWord(ASCII_ONLY.test(text) ? text : text.normalize('NFKC')).replace(NOT_LETTER_OR_DIGIT, ' ').trim();
}

const nameKeys = new BoundedCache<string, string>(200_000);

/** NFKC, lower case, "ё" as "е", apostrophes dropped, other runs of non-letters as one space. */
export function nameKey(text: string): string {
  return nameKeys.remember(text, computeNameKey);
}

const compactKeys = new BoundedCache<string, string>(100_000);

/** `nameKey` without spaces. */
export function compactKey(text: string): string {
  return compactKeys.remember(text, (value) => nameKey(value).replace(/ /g, ''));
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
  return wordKeys.some((wordKey) => containsWords(key, wordKey));
}

export const isDigits = (word: string): boolean => /^\d+$/.test(word);
