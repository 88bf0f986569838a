// Matching a search query against a track's sources: accent- and
// case-insensitive, anchored at word starts in running text.
import type { CatalogTrack, SearchSource } from './catalogTypes';
import { foldText, isAscii } from './foldText';

const LETTER_OR_DIGIT = /[\p{L}\p{N}]/u;

function isWordChar(char: string | undefined): boolean {
  if (char === undefined) return false;
  // ASCII is told apart by its code: a keystroke tests this at every occurrence over the whole catalogue.
  const code = char.charCodeAt(0);
  if (code < 128) return (code >= 48 && code <= 57) || (code >= 97 && code <= 122) || (code >= 65 && code <= 90);
  return LETTER_OR_DIGIT.test(char);
}

/** The query as the matcher compares it; "" means no search. */
export function normalizeQuery(text: string): string {
  const single = text.trim().replace(/\s+/g, ' ');
  return foldText(isAscii(single) ? single : single.normalize('NFC'));
}

/** Whether word-start anchoring applies to this query at all. */
function startsWithWordChar(query: string): boolean {
  return isWordChar(String.fromCodePoint(query.codePointAt(0) ?? 0));
}

/** What a query needs besides itself, worked out once per query rather than per source tested. */
interface QueryShape {
  query: string;
  wordStart: boolean;
  numberText: string;
}

let lastShape: QueryShape = { query: '', wordStart: false, numberText: '#' };

function shapeOf(query: string): QueryShape {
  if (lastShape.query !== query) lastShape = { query, wordStart: startsWithWordChar(query), numberText: numberTextOf(query) };
  return lastShape;
}

/** The first occurrence of the query that starts the text or follows a non-letter, non-digit; −1 when none. */
function wordStartIndex(text: string, query: string, from = 0): number {
  for (let at = text.indexOf(query, from); at >= 0; at = text.indexOf(query, at + 1)) {
    if (at === 0 || !isWordChar(text[at - 1])) return at;
  }
  return -1;
}

const withoutHash = (query: string) => (query.startsWith('#') ? query.slice(1) : query);

/** The folded text of a number source the query finds: numbers match whole, a leading "#" aside. */
export function numberTextOf(query: string): string {
  return `#${withoutHash(query)}`;
}

/** Where the query matches the source's folded text, or −1. */
export function matchSource(source: SearchSource, query: string): number {
  if (query === '') return -1;
  const shape = shapeOf(query);
  if (source.kind === 'number') {
    if (source.lower !== shape.numberText) return -1;
    return query.startsWith('#') ? 0 : 1;
  }
  if (source.kind === 'text' && shape.wordStart) return wordStartIndex(source.lower, query);
  return source.lower.indexOf(query);
}

export function trackMatchesQuery(track: CatalogTrack, query: string): boolean {
  if (!track.searchText.includes(query)) return false;
  return track.searchSources.some((source) => matchSource(source, query) >= 0);
}

/** One bit per group of sources: a track's matched groups as one number, so a search over the catalogue makes no set per track. */
export const GROUP_BITS: Readonly<Record<SearchSource['group'], number>> = {
  titles: 1,
  names: 2,
  tags: 4,
  metadata: 8,
  descriptions: 16,
  notes: 32,
  codes: 64,
};

const ALL_GROUPS = Object.values(GROUP_BITS).reduce((all, bit) => all | bit, 0);

/**
 * The bits of the groups of the sources that match; 0 when none does. Sources
 * outside `within` are passed over, numbers aside: a query that starts with a
 * shorter one is found only where that one was, except in numbers, which match whole.
 */
export function matchedGroups(track: CatalogTrack, query: string, within = ALL_GROUPS): number {
  if (query === '' || !track.searchText.includes(query)) return 0;
  let groups = 0;
  for (const source of track.searchSources) {
    const bit = GROUP_BITS[source.group];
    if ((groups & bit) !== 0 || ((within & bit) === 0 && source.kind !== 'number')) continue;
    if (matchSource(source, query) >= 0) groups |= bit;
  }
  return groups;
}

/** The one-character queries worth indexing ahead: an ASCII letter (folded, so lower case) or digit each. */
export const ONE_CHAR_SLOTS = 36;

function slotOfCode(code: number): number {
  if (code >= 97 && code <= 122) return code - 97;
  if (code >= 48 && code <= 57) return 26 + code - 48;
  return -1;
}

/** The slot of a normalised query of one ASCII letter or digit; −1 for any other query. */
export function oneCharSlot(query: string): number {
  return query.length === 1 ? slotOfCode(query.charCodeAt(0)) : -1;
}

/**
 * Writes into `into` from `offset`, for each of the ONE_CHAR_SLOTS queries,
 * what matchedGroups would answer for it on `track`, from one pass over its
 * sources rather than one search per character.
 */
export function oneCharGroups(track: CatalogTrack, into: Uint8Array, offset: number): void {
  for (const source of track.searchSources) {
    const bit = GROUP_BITS[source.group];
    const text = source.lower;
    if (source.kind === 'number') {
      // Numbers match whole: only a one-character number finds a one-character query.
      const slot = text.length === 2 && text[0] === '#' ? slotOfCode(text.charCodeAt(1)) : -1;
      if (slot >= 0) into[offset + slot] |= bit;
      continue;
    }
    if (source.kind !== 'text') {
      for (let at = 0; at < text.length; at += 1) {
        const slot = slotOfCode(text.charCodeAt(at));
        if (slot >= 0) into[offset + slot] |= bit;
      }
      continue;
    }
    // Running text finds a character only where it starts a word; the one before is told apart by its code, as isWordChar does.
    let afterWordChar = false;
    for (let at = 0; at < text.length; at += 1) {
      const code = text.charCodeAt(at);
      const slot = slotOfCode(code);
      if (slot >= 0 && !afterWordChar) into[offset + slot] |= bit;
      afterWordChar = slot >= 0 || (code >= 65 && code <= 90) || (code >= 128 && isWordChar(text[at]));
    }
  }
  // No test of the searched text, as matchedGroups makes first: it joins these sources, so it holds every character they do.
}

/** The catalogue number equals the query, a leading "#" aside. */
export function isNumberQuery(catalogNo: string | null | undefined, query: string): boolean {
  if (!catalogNo || query === '') return false;
  const wanted = withoutHash(query);
  return wanted !== '' && foldText(catalogNo.trim()) === wanted;
}

/** Two to four digits: a year or a tempo, which the search does not look at. */
export function looksLikeYearOrTempo(query: string): boolean {
  return /^\d{2,4}$/.test(query.trim());
}

export interface MatchRange {
  start: number;
  end: number;
}

/**
 * The ranges where the query occurs in the text, scanning on after each one;
 * "word" mode keeps only word starts for a query that begins with a letter or digit.
 */
export function findMatches(text: string, query: string, mode: 'word' | 'any'): MatchRange[] {
  if (query === '') return [];
  const folded = foldText(text);
  if (folded.length !== text.length) return [];
  const atWordStarts = mode === 'word' && startsWithWordChar(query);
  const ranges: MatchRange[] = [];
  let from = 0;
  for (;;) {
    const at = atWordStarts ? wordStartIndex(folded, query, from) : folded.indexOf(query, from);
    if (at < 0) return ranges;
    ranges.push({ start: at, end: at + query.length });
    from = at + query.length;
  }
}

export interface TextPart {
  text: string;
  marked: boolean;
}

/**
 * The text split into plain and marked parts at every occurrence of the query.
 * Nothing is marked when lower-casing alone changes the length ("İ"): positions
 * in the folded text would not be positions in the shown one.
 */
export function highlightParts(text: string, query: string, mode: 'word' | 'any' = 'any'): TextPart[] {
  const ranges = text.toLowerCase().length === text.length ? findMatches(text, query, mode) : [];
  if (ranges.length === 0) return text === '' ? [] : [{ text, marked: false }];
  const parts: TextPart[] = [];
  let at = 0;
  for (const { start, end } of ranges) {
    if (start > at) parts.push({ text: text.slice(at, start), marked: false });
    parts.push({ text: text.slice(start, end), marked: true });
    at = end;
  }
  if (at < text.length) parts.push({ text: text.slice(at), marked: false });
  return parts;
}
