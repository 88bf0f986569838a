// Where a track's name stands inside a file name, and whether it ends there
// (a version tail, a stem's instrument or a separator) or goes on as another title.
import { baseTitleOf } from './titles';
import { NAME_SEPARATORS, isListedVersionWord, isStemWordTail, isVersionTail, isVersionWord } from './versionWords';
import { gapAt, tokenizeWords, type TokenList } from './words';

/** Word positions [start, end) of a name in a token list. */
export interface NameSpan {
  start: number;
  end: number;
}

const FIRST_ONLY: readonly number[] = [0];

/** Position 0, and after each leading version word while a word follows ("30s Night Drive"). */
export function nameStarts(words: readonly string[]): readonly number[] {
  // Most names start with their title: one shared list for them.
  if (words.length < 2 || !isVersionWord(words[0])) return FIRST_ONLY;
  const starts = [0];
  for (let i = 0; i < words.length - 1 && isVersionWord(words[i]); i += 1) starts.push(i + 1);
  return starts;
}

/** A name ending before word `end` ends there: nothing, a separator, a version tail or a stem's instrument follows. */
export function endsNameHere(tokens: TokenList, end: number): boolean {
  if (end >= tokens.words.length) return true;
  return NAME_SEPARATORS.test(gapAt(tokens, end)) || isVersionTail(tokens, end) || isStemWordTail(tokens, end);
}

/** The name's words stand in `words` from `start` on. */
export function wordsAt(words: readonly string[], start: number, name: readonly string[]): boolean {
  if (start + name.length > words.length) return false;
  for (let i = 0; i < name.length; i += 1) if (words[start + i] !== name[i]) return false;
  return true;
}

/** The longest of the names (as word lists) found at a name start and ending properly. */
export function findNameSpan(tokens: TokenList, names: readonly (readonly string[])[]): NameSpan | null {
  let best: NameSpan | null = null;
  for (const start of nameStarts(tokens.words)) {
    for (const name of names) {
      if (name.length === 0 || !wordsAt(tokens.words, start, name)) continue;
      if (!endsNameHere(tokens, start + name.length)) continue;
      if (best === null || name.length > best.end - best.start) best = { start, end: start + name.length };
    }
  }
  return best;
}

/** The file stem carries the name key as a name of its own ("Night Drive Remix" does not carry "night drive"). */
export function carriesName(stem: string, key: string): boolean {
  return key !== '' && findNameSpan(tokenizeWords(stem), [key.split(' ')]) !== null;
}

/** With no known name: the file's own base title, at its first name start, without a version tail. */
export function fallbackNameSpan(tokens: TokenList, fileName: string): NameSpan | null {
  const title = tokenizeWords(baseTitleOf(fileName)).words;
  if (title.length === 0) return null;
  const start = nameStarts(tokens.words).find((at) => wordsAt(tokens.words, at, title));
  if (start === undefined) return null;
  const span = { start, end: start + title.length };
  while (span.end - span.start > 1 && isListedVersionWord(tokens.words[span.start])) span.start += 1;
  if (span.end < tokens.words.length) return span;
  for (let cut = span.start + 1; cut < span.end; cut += 1) {
    if (isVersionTail(tokens, cut)) return { start: span.start, end: cut };
  }
  return span;
}
