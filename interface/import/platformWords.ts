// Platform-list cells: a cell names the platforms a track is on, each word
// perhaps with its own status (Pond5 - live; Artlist (review)).
import { normalizeHeader } from './headers';
import { classifyPlatformWord, platformsByNameOrCode, type PlatformWordMatch } from './platformMatch';
import { rowTitle } from './rowTitle';
import { splitPlatformCell, statusWordOf, strongStatusOf } from './statusWords';
import type { MapContext, PlatformWord, TrackStatus } from './targets';

interface WordAndStatus {
  word: string;
  status: TrackStatus | null;
}

const MAX_PART_LENGTH = 200;
const SEPARATED = /^(.*\S)(?:\s+-\s+|\s*[—–:]\s*)(\S.*)$/;
const BRACKETED = /^(.*?\S)\s*(?:\(([^()]*)\)|\[([^[\]]*)\])$/;

function candidateSplits(part: string): Array<[string, string]> {
  const found: Array<[string, string]> = [];
  const separated = SEPARATED.exec(part);
  if (separated) found.push([separated[1], separated[2]]);
  const bracketed = BRACKETED.exec(part);
  if (bracketed) found.push([bracketed[1], bracketed[2] ?? bracketed[3]]);
  const words = part.split(/\s+/);
  if (words.length > 2) found.push([words.slice(0, -2).join(' '), words.slice(-2).join(' ')]);
  if (words.length > 1) found.push([words.slice(0, -1).join(' '), words[words.length - 1]]);
  return found;
}

/** A part split into the platform word and a strong status written after it, when there is one. */
export function splitWordAndStatus(part: string, context: MapContext): WordAndStatus {
  const text = part.trim();
  // A part this long is a sentence, not a platform and its mark; the bound keeps the patterns linear.
  if (text.length > MAX_PART_LENGTH) return { word: text, status: null };
  if (platformsByNameOrCode(context.platforms, normalizeHeader(text)).length > 0) return { word: text, status: null };
  for (const [word, said] of candidateSplits(text)) {
    const status = strongStatusOf(said);
    if (status !== null) return { word: word.trim(), status };
  }
  return { word: text, status: null };
}

/** The platform words of one cell; parts that are only a status word are no platform. */
export function platformWordsOf(cell: string, context: MapContext): PlatformWord[] {
  const words: PlatformWord[] = [];
  for (const part of splitPlatformCell(cell)) {
    if (statusWordOf(part)) continue;
    const { word, status } = splitWordAndStatus(part, context);
    const key = normalizeHeader(word);
    if (key !== '') words.push({ key, word, status });
  }
  return words;
}

export interface CollectedPlatformWord {
  key: string;
  /** As first written. */
  word: string;
  /** Rows that hold it. */
  rows: number;
  /** Columns that hold it, in the order met. */
  columns: number[];
  match: PlatformWordMatch;
}

const KIND_ORDER: Readonly<Record<PlatformWordMatch['kind'], number>> = { unknown: 0, similar: 1, preset: 1, exact: 2 };

/** Every distinct word of the columns, unknown ones first, then similar and presets, then exact; most rows first. */
export function collectPlatformWords(
  rows: readonly (readonly string[])[],
  columns: readonly number[],
  context: MapContext,
  titleColumns?: readonly number[],
): CollectedPlatformWord[] {
  const byKey = new Map<string, CollectedPlatformWord>();
  for (const row of rows) {
    if (titleColumns && rowTitle(row, titleColumns) === '') continue;
    const inRow = new Set<string>();
    for (const column of columns) {
      for (const { key, word } of platformWordsOf(row[column] ?? '', context)) {
        let entry = byKey.get(key);
        if (!entry) {
          entry = { key, word, rows: 0, columns: [], match: classifyPlatformWord(word, context) };
          byKey.set(key, entry);
        }
        if (!inRow.has(key)) {
          inRow.add(key);
          entry.rows += 1;
        }
        if (!entry.columns.includes(column)) entry.columns.push(column);
      }
    }
  }
  return [...byKey.values()].sort((a, b) => KIND_ORDER[a.match.kind] - KIND_ORDER[b.match.kind] || b.rows - a.rows);
}

/** Whether the values read as lists of platforms: most name a known one, few hold long words, more than one name in play. */
export function isPlatformListColumn(values: readonly string[], context: MapContext): boolean {
  const n = values.length;
  if (n === 0) return false;
  const knownWords = new Map<string, boolean>();
  const isKnown = (word: PlatformWord) => {
    let known = knownWords.get(word.key);
    if (known === undefined) {
      known = classifyPlatformWord(word.word, context).kind !== 'unknown';
      knownWords.set(word.key, known);
    }
    return known;
  };
  let naming = 0;
  let long = 0;
  let several = false;
  for (let at = 0; at < n; at += 1) {
    const words = platformWordsOf(values[at], context);
    if (words.map(isKnown).includes(true)) naming += 1;
    if (words.some((word) => word.word.length > 30)) long += 1;
    if (words.length > 1) several = true;
    if (naming + (n - at - 1) < 0.6 * n || long >= 0.2 * n) return false;
  }
  const distinctKnown = [...knownWords.values()].filter(Boolean).length;
  return naming >= 0.6 * n && long < 0.2 * n && (distinctKnown >= 2 || several);
}
