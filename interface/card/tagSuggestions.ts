// Tags learnt from the user's own catalogue: which tags travel together,
// and which of them a track's line does not carry yet.
import { uiLocale } from '../i18n/language';

export interface TagGraph {
  /** Tag → tracks carrying it. */
  freq: Map<string, number>;
  /** Tag → other tag → tracks carrying both. */
  pairs: Map<string, Map<string, number>>;
  /** Tracks with at least one own tag. */
  total: number;
}

export function buildTagGraph(links: ReadonlyArray<{ trackId: string; tag: string }>): TagGraph {
  const byTrack = new Map<string, Set<string>>();
  for (const { trackId, tag } of links) {
    const name = tag.trim().toLowerCase();
    if (name === '') continue;
    let tags = byTrack.get(trackId);
    if (!tags) byTrack.set(trackId, (tags = new Set()));
    tags.add(name);
  }
  const freq = new Map<string, number>();
  const pairs = new Map<string, Map<string, number>>();
  for (const tags of byTrack.values()) {
    const list = [...tags];
    for (const tag of list) {
      freq.set(tag, (freq.get(tag) ?? 0) + 1);
      let row = pairs.get(tag);
      if (!row) pairs.set(tag, (row = new Map()));
      for (const other of list) if (other !== tag) row.set(other, (row.get(other) ?? 0) + 1);
    }
  }
  return { freq, pairs, total: byTrack.size };
}

const SUFFIXES = ['ational', 'ically', 'ation', 'ingly', 'ally', 'ing', 'ies', 'ied', 'ate', 'al', 'ed', 'es', 'ly', 'at', 'y', 's', 'e'];
const STOP_WORDS = new Set(['of', 'the', 'a', 'an', 'and', 'in', 'on', 'for', 'to', 'with', 'at', 'by', '&']);

/** A rough stem of one word; a text of several words comes back as it is (lower case, spaces collapsed). */
export function stemWord(text: string): string {
  let word = text.toLowerCase().trim().replace(/\s+/g, ' ');
  if (word.includes(' ')) return word;
  for (let round = 0; round < 3; round++) {
    const suffix = SUFFIXES.find((candidate) => word.endsWith(candidate) && word.length > candidate.length + 2);
    if (suffix === undefined) break;
    word = word.slice(0, -suffix.length);
  }
  return word;
}

/** The stems of a tag's words, stop words left out, each once. */
export function wordStems(tag: string): string[] {
  const pieces = tag
    .toLowerCase()
    .split(/[\s/-]+/)
    .map((piece) => piece.trim())
    .filter((piece) => piece !== '' && !STOP_WORDS.has(piece));
  return [...new Set(pieces.map(stemWord))];
}

export const SUGGESTION_LIMIT = 8;
const MIN_SHARED = 3;
const MIN_SEED_TRACKS = 4;
const MIN_LIFT = 1.4;

/** Tags that tracks carrying the line's words often carry too, best first. */
export function suggestTags(graph: TagGraph, lineWords: readonly string[], limit: number = SUGGESTION_LIMIT): string[] {
  if (graph.total === 0 || lineWords.length === 0) return [];
  const present = new Set(lineWords.map((word) => word.trim().toLowerCase()).filter((word) => word !== ''));
  const presentStems = new Set([...present].flatMap(wordStems));
  const lifts = new Map<string, number>();
  for (const x of present) {
    const seed = graph.freq.get(x) ?? 0;
    if (seed < MIN_SEED_TRACKS) continue;
    for (const [tag, shared] of graph.pairs.get(x) ?? []) {
      if (present.has(tag) || shared < MIN_SHARED) continue;
      if (wordStems(tag).some((stem) => presentStems.has(stem))) continue;
      const lift = shared / seed / (((graph.freq.get(tag) ?? 0) + 1) / graph.total);
      if (lift >= MIN_LIFT && lift > (lifts.get(tag) ?? -Infinity)) lifts.set(tag, lift);
    }
  }
  const collator = new Intl.Collator(uiLocale);
  const sorted = [...lifts].sort((a, b) => b[1] - a[1] || collator.compare(a[0], b[0]));
  const usedStems = new Set<string>();
  const kept: string[] = [];
  for (const [tag] of sorted) {
    const stems = wordStems(tag);
    if (stems.length > 1 && stems.some((stem) => usedStems.has(stem))) continue;
    for (const stem of stems) usedStems.add(stem);
    kept.push(tag);
    if (kept.length === limit) break;
  }
  return kept;
}
