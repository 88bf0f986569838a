// The label shown for a version file ("Main", "30s", "Loop 2", "Alt Mix") and
// the order of versions by label.
import { nameSetOf, spanInName } from './nameSets';
import { parseStockName } from './stockName';
import { gapAt, tokenizeWords } from './words';

const AUDIO_OR_AAC_EXTENSION = /\.(?:wav|mp3|aif|aiff|flac|m4a|ogg|opus|wma|aac)$/i;

const MAIN_LIKE_WORDS = new Set([
  'mix', 'mixed', 'mixdown', 'master', 'mastered', 'premaster', 'premastered', 'limited', 'unlimited', 'copy', 'final',
  'finished', 'render', 'rendered', 'export', 'bounce', 'bounced', 'stereo', 'hq', 'wav', 'mp3', 'aiff', 'aif',
  'flac', 'new', 'version', 'ver', 'track', 'bit', 'bits', 'khz',
]);
const isMainLike = (word: string) => MAIN_LIKE_WORDS.has(word) || /^(?:v|ver)\d+$/.test(word) || /^\d+(?:k|khz|bit|bits)$/.test(word);

const SECONDS_WORDS = new Set(['s', 'sec', 'secs', 'second', 'seconds']);
const MINUTES_WORDS = new Set(['min', 'mins', 'minute', 'minutes']);

/** A length named by the words ("30s", "1 min", "0 30"), in seconds. */
export function secondsFromWords(words: readonly string[]): number | null {
  for (let i = 0; i < words.length; i += 1) {
    const word = words[i];
    const next = words[i + 1];
    const seconds = /^(\d{1,3})(?:s|sec|secs|second|seconds)$/.exec(word);
    if (seconds) return Number(seconds[1]);
    const minutes = /^(\d{1,2})(?:m|min|mins|minute|minutes)$/.exec(word);
    if (minutes) return 60 * Number(minutes[1]);
    if (next === undefined) continue;
    if (/^\d{1,3}$/.test(word) && SECONDS_WORDS.has(next)) return Number(word);
    if (/^\d{1,2}$/.test(word) && MINUTES_WORDS.has(next)) return 60 * Number(word);
    if (word === '0' && /^\d{2}$/.test(next)) return Number(next);
  }
  const plain = words.find((word) => word === '15' || word === '30' || word === '60');
  return plain === undefined ? null : Number(plain);
}

function hasPair(words: readonly string[], first: string, second: string): boolean {
  for (let i = 0; i + 1 < words.length; i += 1) if (words[i] === first && words[i + 1] === second) return true;
  return false;
}

function loopLabel(words: readonly string[]): string | null {
  const at = words.findIndex((word) => /^loop\d*$/.test(word));
  if (at === -1) return null;
  const joined = /^loop(\d+)$/.exec(words[at]);
  let number = joined ? Number(joined[1]) : null;
  if (number === null) {
    const after = words[at + 1] === 'version' ? at + 2 : at + 1;
    if (/^\d+$/.test(words[after] ?? '')) number = Number(words[after]);
  }
  return number !== null && number > 1 ? `Loop ${number}` : 'Loop';
}

/** The label the words name, or null when they name none of the known kinds. */
export function labelFromWords(words: readonly string[]): string | null {
  if (words.length === 0) return 'Main';
  if (words.includes('instrumental') || words.includes('inst')) return 'Instrumental';
  if (words.includes('underscore') || words.includes('us')) return 'Underscore';
  if (hasPair(words, 'no', 'lead') || words.includes('nolead') || hasPair(words, 'without', 'lead')) return 'No lead';
  const loop = loopLabel(words);
  if (loop !== null) return loop;
  const seconds = secondsFromWords(words);
  if (seconds !== null) return `${seconds}s`;
  if (words.some((word) => word === 'main' || word === 'full' || word === 'original') || words.every(isMainLike)) return 'Main';
  return null;
}

function stockLabel(type: string, label: string): string {
  const spaced = label.replace(/-/g, ' ');
  const words = tokenizeWords(spaced).words;
  if (type === 'loop') {
    if (words.every((word) => ['loop', 'full', 'main', 'version'].includes(word))) return 'Loop';
    if (/^\d+$/.test(label)) return Number(label) > 1 ? `Loop ${Number(label)}` : 'Loop';
    return `Loop ${spaced}`;
  }
  const named = labelFromWords(words);
  if (words.length > 0 && named !== null) return named;
  const text = spaced.trim();
  return text === '' ? 'Main' : text[0].toUpperCase() + text.slice(1);
}

const TRAILING_JUNK_WORD =
  /[\s\-–—)\]}.]*(?<![\p{L}\p{N}])(?:master|mastered|premaster|premastered|final|mixdown|unlimited|copy|wav|mp3|\d{2,3}k|\d{2}bits?)$/iu;

function leftoverText(text: string): string {
  let label = text.replace(/_/g, ' ');
  for (let pass = 0; pass < 6; pass += 1) {
    const junk = TRAILING_JUNK_WORD.exec(label);
    if (!junk || label.slice(0, junk.index).trim() === '') break;
    label = label.slice(0, junk.index);
  }
  label = label
    .replace(/^[\s\-–—([{.]+/, '')
    .replace(/[\s\-–—)\]}.]+$/, '')
    .replace(/ {2,}/g, ' ');
  const opened = (label.match(/\(/g) ?? []).length;
  const closed = (label.match(/\)/g) ?? []).length;
  if (opened > closed) label += ')';
  return label === '' ? 'Main' : label;
}

function computeLabel(fileName: string, names: readonly string[]): string {
  const stem = fileName.replace(AUDIO_OR_AAC_EXTENSION, '');
  const stock = parseStockName(stem);
  if (stock) return stockLabel(stock.type, stock.label);
  const found = spanInName(nameSetOf(names), stem, fileName);
  if (!found) {
    const words = tokenizeWords(stem).words;
    return labelFromWords(words) ?? (stem !== '' ? stem : fileName);
  }
  const { tokens, span, known } = found;
  const { words } = tokens;
  const before = words.slice(0, span.start).filter((word) => !/^\d+$/.test(word));
  const after = words.slice(span.end);
  if (
    known &&
    before.length === 0 &&
    after.length === 1 &&
    /^\d+$/.test(after[0]) &&
    !['15', '30', '60'].includes(after[0]) &&
    gapAt(tokens, span.end) === '_' &&
    gapAt(tokens, span.end + 1) === ''
  ) {
    return 'Main';
  }
  const named = labelFromWords([...before, ...after]);
  if (named !== null) return named;
  const text =
    span.end < words.length ? tokens.text.slice(tokens.end[span.end - 1]) : tokens.text.slice(0, tokens.at[span.start]);
  return leftoverText(text);
}

/** The label of a version file of a track with these names: "Main" when only the name is left. */
export function versionLabelOf(fileName: string, names: readonly string[]): string {
  return nameSetOf(names).labels.remember(fileName, computeLabel, names);
}

const RANKS: Readonly<Record<string, number>> = {
  Main: 0,
  Loop: 1,
  '15s': 2,
  '30s': 3,
  '60s': 4,
  Instrumental: 5,
  Underscore: 6,
  'No lead': 7,
};

/** The order of versions by label: Main, loops, cut-downs, then the rest; callers break ties by the label. */
export function versionRank(label: string): number {
  return RANKS[label] ?? (label.startsWith('Loop') ? 1.5 : 9);
}

/** Whole seconds as minutes, a colon and two-digit seconds; null for none, zero or a non-finite value. */
export function formatLength(seconds: number | null | undefined): string | null {
  if (seconds === null || seconds === undefined || !Number.isFinite(seconds)) return null;
  const whole = Math.round(seconds);
  if (whole <= 0) return null;
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`;
}
