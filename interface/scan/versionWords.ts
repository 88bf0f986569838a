// Words that only name a version, a cut, a unit or a part of a track, and the
// tests that tell a name's tail of such words from more of its title.
import { gapAt, isDigits, tokenizeWords, type TokenList } from './words';

/** List D: the words a version name is made of. */
const VERSION_WORDS = new Set([
  'full', 'short', 'shorts', 'main', 'loop', 'loops', 'instrumental', 'inst', 'underscore', 'extended', 'edit',
  'radio', 'version', 'alt', 'alternative', 'mix', 'master', 'mastered', 'final', 'stem', 'stems', 'sec', 's',
]);

/** List E: words that mark a version when they follow a name. */
const VERSION_LIKE_WORDS = new Set([
  'full', 'main', 'short', 'long', 'loop', 'loops', 'instrumental', 'inst', 'underscore', 'extended', 'ext', 'edit',
  'edited', 'radio', 'version', 'ver', 'vers', 'alt', 'alternative', 'alternate', 'mix', 'mixed', 'mixdown',
  'master', 'mastered', 'final', 'finished', 'render', 'rendered', 'export', 'bounce', 'bounced', 'demo', 'preview',
  'clean', 'dirty', 'explicit', 'acoustic', 'stripped', 'sting', 'stinger', 'bumper', 'intro', 'outro', 'cut',
  'cutdown', 'cutdowns', 'teaser', 'ending', 'original', 'orig', 'new', 'old', 'project', 'stereo', 'mono', 'hq',
  'wav', 'mp3', 'aiff', 'aif', 'flac', 'nolead', 'no', 'without', 'acapella', 'sec', 'secs', 'second', 'seconds',
  's', 'min', 'mins', 'minute', 'minutes', 'khz', 'bit', 'bits', 'take',
]);
const VERSION_WORD_WITH_NUMBER = /^(?:v|ver|version|take|short|loop|alt|mix|edit|full|main)\d+$/;
const NUMBER_WITH_UNIT = /^\d+(?:s|sec|secs|m|min|mins|k|khz|bit|bits)$/;

export const UNIT_WORDS = new Set(['s', 'sec', 'secs', 'second', 'seconds', 'min', 'mins', 'minute', 'minutes', 'khz', 'k', 'bit', 'bits']);

/** Part words, allowed after "no" or "without". */
export const PART_WORDS = new Set([
  'drum', 'drums', 'bass', 'vocal', 'vocals', 'vox', 'lead', 'leads', 'guitar', 'guitars', 'piano', 'keys', 'melody',
  'synth', 'synths', 'strings', 'brass', 'perc', 'percussion', 'fx', 'pad', 'pads', 'chords', '808', '808s', 'kick',
  'beat', 'beats', 'other', 'others', 'instrument', 'instruments', 'otherinstruments',
]);

/** List F: a stem's instrument named after the track's name. */
const STEM_TAIL_WORDS = new Set([
  'kick', 'snare', 'hat', 'hihat', 'hats', 'clap', 'claps', 'perc', 'percussion', 'drum', 'drums', 'bass', '808',
  'sub', 'vox', 'vocal', 'vocals', 'voice', 'guitar', 'gtr', 'piano', 'keys', 'synth', 'synths', 'pad', 'pads',
  'lead', 'strings', 'brass', 'fx', 'sfx',
]);

/** A gap holding one of these ends a name. */
export const NAME_SEPARATORS = /[([{\-–—_]/;

/** A word of list D itself. */
export function isListedVersionWord(word: string): boolean {
  return VERSION_WORDS.has(word);
}

/** A word of list D, or digits with an optional s, sec or secs. */
export function isVersionWord(word: string): boolean {
  return VERSION_WORDS.has(word) || /^\d+(?:s|sec|secs)?$/.test(word);
}

/** A word of list E, a version word joined to a number, or a number joined to a unit. */
export function isVersionLikeWord(word: string): boolean {
  return VERSION_LIKE_WORDS.has(word) || VERSION_WORD_WITH_NUMBER.test(word) || NUMBER_WITH_UNIT.test(word);
}

/** The words from `from` on only name a version: no more of a title follows. */
export function isVersionTail(tokens: TokenList, from: number): boolean {
  const { words } = tokens;
  let seen = false;
  for (let i = from; i < words.length; i += 1) {
    if (i > from && NAME_SEPARATORS.test(gapAt(tokens, i))) return true;
    const word = words[i];
    if (isVersionLikeWord(word)) {
      seen = true;
      continue;
    }
    if (i > 0 && (words[i - 1] === 'no' || words[i - 1] === 'without') && PART_WORDS.has(word)) continue;
    if (!isDigits(word)) return false;
    const next = words[i + 1];
    if (next !== undefined && (UNIT_WORDS.has(next) || (/^\d/.test(next) && (gapAt(tokens, i + 1) === '.' || gapAt(tokens, i + 1) === ':')))) {
      seen = true;
      i += 1;
      continue;
    }
    if (!seen) return false;
  }
  return true;
}

/** The text has words and all of them only name a version. */
export function isVersionOnly(text: string): boolean {
  const tokens = tokenizeWords(text);
  return tokens.words.length > 0 && isVersionTail(tokens, 0);
}

/** The words from `from` name one instrument of a stem (a trailing number allowed). */
export function isStemWordTail(tokens: TokenList, from: number): boolean {
  // By position, not a copy of the words: this runs at every possible end of every name.
  const { words } = tokens;
  let end = words.length;
  if (end - from >= 2 && isDigits(words[end - 1])) end -= 1;
  if (end - from === 2) return words[from] === 'hi' && (words[from + 1] === 'hat' || words[from + 1] === 'hats');
  return end - from === 1 && STEM_TAIL_WORDS.has(words[from]);
}
