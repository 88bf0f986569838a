// Recognising several renders of the same cut (a wav and an mp3, a mix and its
// master): the words beside the name without technical marks.
import { nameSetOf, spanInName, type VersionKey } from './nameSets';
import { parseStockName } from './stockName';
import { isDigits, nameKey, tokenizeWords } from './words';

const SAMPLE_RATE = /(?<![\p{L}\p{N}])\d{2,3}(?:\.\d)?\s*(?:k|khz)(?![\p{L}\p{N}])/giu;
const BIT_DEPTH = /(?<![\p{L}\p{N}])(?:16|24|32)[\s-]*bits?(?![\p{L}\p{N}])/giu;
const TRAILING_NUMBER_IN_PARENTHESES = /\s*\(\d+\)\s*$/;
const IGNORED_WORDS = new Set(['mixdown', 'final', 'limited', 'unlimited', 'wav', 'mp3', 'aif', 'aiff', 'flac', 'copy']);

function computeVersionKey(stem: string, names: readonly string[]): VersionKey | null {
  const stock = parseStockName(stem);
  if (stock) return { key: ['envato', stock.type, stock.digits, nameKey(stock.label)].join(' '), stage: 1, clean: true };
  const found = spanInName(nameSetOf(names), stem);
  if (!found) return null;
  const { tokens, span } = found;
  const before = tokens.words.slice(0, span.start).filter((word) => !isDigits(word));
  let rest = tokens.text.slice(tokens.end[span.end - 1]);
  const numbered = /^_(\d+)$/.exec(rest);
  if (before.length === 0 && numbered && !['15', '30', '60'].includes(String(Number(numbered[1])))) {
    return { key: '', stage: 1, clean: false };
  }
  let clean = true;
  if (/\d/.test(rest)) {
    const stripped = rest.replace(TRAILING_NUMBER_IN_PARENTHESES, '').replace(SAMPLE_RATE, ' ').replace(BIT_DEPTH, ' ');
    if (stripped !== rest) clean = false;
    rest = stripped;
  }
  const words = tokenizeWords(rest).words;
  const after: string[] = [];
  let mastered = false;
  let mix: number | null = null;
  const mixAtLeast = (value: number) => {
    mix = Math.max(mix ?? 0, value);
  };
  for (let i = 0; i < words.length; i += 1) {
    const word = words[i];
    const next = words[i + 1];
    const joinedMix = /^mix(\d+)$/.exec(word);
    if (word === 'master' || word === 'mastered') mastered = true;
    else if (word === 'premaster' || word === 'premastered') mixAtLeast(0);
    else if (word === 'mix') {
      if (next !== undefined && isDigits(next)) {
        mixAtLeast(Number(next));
        i += 1;
      } else mixAtLeast(0);
    } else if (joinedMix) mixAtLeast(Number(joinedMix[1]));
    else if ((word === 'v' || word === 'copy') && next !== undefined && isDigits(next)) {
      clean = false;
      i += 1;
    } else if (IGNORED_WORDS.has(word) || /^v\d+$/.test(word)) clean = false;
    else after.push(word);
  }
  const stage = mastered ? 2 : mix !== null ? Math.min(mix, 999) / 1000 : 1;
  return { key: [...before, ...after].join(' '), stage, clean };
}

/** The version key of a file stem among a track's names; null when no name is found in it. */
export function versionKey(stem: string, names: readonly string[]): VersionKey | null {
  return nameSetOf(names).versionKeys.remember(stem, computeVersionKey, names);
}
