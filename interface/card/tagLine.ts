// The tag line: the words of a track's vocabulary values and its own tags,
// the words the user left out, and the repeats typed into the own tags.

/** The built-in vocabularies whose values give words, in line order; own vocabularies never do. */
export const TAG_LINE_VOCABULARIES = ['genre', 'subgenre', 'mood', 'theme', 'instruments', 'vocals', 'energy', 'character', 'era'] as const;

/** The attribute holding the words left out of the line. */
export const LEFT_OUT_ATTRIBUTE = 'tags.off';

export interface TagLineWord {
  word: string;
  source: 'vocab' | 'manual';
  /** The vocabulary a vocab word comes from. */
  from?: string;
  off: boolean;
}

export interface TagLineInput {
  /** Vocabulary id → the track's values. */
  values: Readonly<Record<string, readonly string[]>>;
  ownTags: readonly string[];
  leftOut: readonly string[];
}

export interface TagLine {
  words: TagLineWord[];
  /** The words that are not off, joined by ", ": what is copied, pasted and counted. */
  text: string;
}

const key = (word: string) => word.trim().toLowerCase();

export function composeTagLine({ values, ownTags, leftOut }: TagLineInput): TagLine {
  const offSet = new Set(leftOut.map(key));
  const candidates: TagLineWord[] = [];
  for (const from of TAG_LINE_VOCABULARIES) {
    for (const value of values[from] ?? []) {
      for (const part of value.split('/')) {
        const word = key(part);
        if (word !== '') candidates.push({ word, source: 'vocab', from, off: offSet.has(word) });
      }
    }
  }
  for (const tag of ownTags) {
    const word = key(tag);
    if (word !== '') candidates.push({ word, source: 'manual', off: false });
  }
  const seenOff = new Set<string>();
  const seenOn = new Set<string>();
  const words = candidates.filter((candidate) => {
    const seen = candidate.off ? seenOff : seenOn;
    if (seen.has(candidate.word)) return false;
    seen.add(candidate.word);
    return true;
  });
  return { words, text: words.filter((word) => !word.off).map((word) => word.word).join(', ') };
}

/** The left-out list with the word added, or taken out when it is there (trimmed, lower case). */
export function toggleLeftOut(leftOut: readonly string[], word: string): string[] {
  const wanted = key(word);
  const kept = leftOut.filter((entry) => key(entry) !== wanted);
  return kept.length === leftOut.length ? [...leftOut, wanted] : kept;
}

/** The own tags a typed text commits: its comma pieces trimmed, lower case, non-empty, once each. */
export function ownTagsOfText(text: string): string[] {
  return [...new Set(text.split(',').map(key).filter((piece) => piece !== ''))];
}

export interface MarkedWord {
  start: number;
  end: number;
  word: string;
}

/** The comma pieces of the text with the place of their word (surrounding spaces left off). */
function piecesOf(text: string): MarkedWord[] {
  const pieces: MarkedWord[] = [];
  let at = 0;
  for (const piece of text.split(',')) {
    const lead = piece.length - piece.trimStart().length;
    const word = piece.trim();
    if (word !== '') pieces.push({ start: at + lead, end: at + lead + word.length, word });
    at += piece.length + 1;
  }
  return pieces;
}

/** The typed words that repeat a vocab word still in the line or an earlier piece of the text. */
export function markRepeatedWords(text: string, vocabWordsOn: readonly string[]): MarkedWord[] {
  const seen = new Set(vocabWordsOn.map(key));
  const earlier = new Set<string>();
  const marked: MarkedWord[] = [];
  for (const piece of piecesOf(text)) {
    const word = key(piece.word);
    if (seen.has(word) || earlier.has(word)) marked.push(piece);
    earlier.add(word);
  }
  return marked;
}

/** The word of the piece the caret stands in, trimmed; null between words. */
export function wordAtCaret(text: string, caret: number): string | null {
  const piece = piecesOf(text).find((candidate) => caret >= candidate.start && caret <= candidate.end);
  return piece ? piece.word : null;
}

/**
 * The text without the word at [start, end): the word with the comma and
 * spaces after it, or else the spaces and comma before it; a comma left at
 * the start goes and trailing spaces are trimmed. The caret goes where the word was.
 */
export function removeWordAt(text: string, start: number, end: number): { text: string; caret: number } {
  let from = start;
  let to = end;
  const after = /^\s*,\s*/.exec(text.slice(to));
  if (after) {
    to += after[0].length;
  } else {
    const before = /\s*,?\s*$/.exec(text.slice(0, from));
    if (before) from -= before[0].length;
  }
  let next = text.slice(0, from) + text.slice(to);
  let caret = from;
  const lead = /^\s*,\s*/.exec(next);
  if (lead) {
    next = next.slice(lead[0].length);
    caret = Math.max(0, caret - lead[0].length);
  }
  next = next.trimEnd();
  return { text: next, caret: Math.min(caret, next.length) };
}
