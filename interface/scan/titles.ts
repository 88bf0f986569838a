// The title part of file, folder and project names: what is left once track
// numbers, dates, version words and technical suffixes are taken off.
import { GENERIC_FOLDER_WORDS } from './folderWords';
import { baseName, parentDir } from './paths';
import { isVersionOnly } from './versionWords';
import { nameKey } from './words';

const AUDIO_EXTENSION = /\.(?:wav|mp3|aif|aiff|flac|m4a|ogg|opus|wma)$/i;
const AUDIO_OR_AAC_EXTENSION = /\.(?:wav|mp3|aif|aiff|flac|m4a|ogg|opus|wma|aac)$/i;
const LEADING_TRACK_NUMBER = /^\d{1,4}\s*[.)\]]\s+/;

const VERSION_RUN_WORD =
  'full|main|extended|long|short|loop|instrumental|inst|underscore|nolead|radio|clean|dirty|alt|alternate|acoustic|' +
  'stripped|sting|bumper|intro|outro|edit|cut|mix|mixdown|version|master|mastered|final|render|export|bounce|demo|' +
  'copy|new|old|us|no|guitar|guitars|vocal|vocals|drum|drums|bass|piano|keys|lead|melody|synth|synths|strings|' +
  'brass|perc|percussion|fx|\\d{1,3}(?:\\s*(?:s|sec|secs|second|seconds|m|min|mins))?';
/** List A: one or more version words, each followed by separators or the end. */
const VERSION_RUN = new RegExp(`^(?:(?:${VERSION_RUN_WORD})(?:[\\s_-]+|$))+$`, 'i');
/** List B: one suffix word. */
const SUFFIX_WORD = new RegExp(
  '^(?:master|mastered|mixdown|final|render|export|bounce|instrumental|underscore|no[ -]?lead|loop(?:\\s*\\d+)?|' +
    'v\\s*\\d+(?:\\.\\d+)?|ver\\s*\\d+|\\d{1,3}\\s*(?:s|sec|secs|second|seconds)|\\d{2}\\s*bits?|' +
    '\\d{2,3}(?:\\.\\d)?\\s*(?:k|khz)|wav|mp3|aif|aiff|flac)$',
  'i',
);
const TRAILING_GROUP = /[([{]([^()[\]{}]*)[)\]}]$/;
const CLOSING_BRACKETS = ')]}';
const TRAILING_SEPARATOR_CHARACTERS = '-_ ';
const LAST_DASH = /[-–—_](?!.*[-–—_])/s;

/** Whitespace other than one plain space at a time. */
const UNEVEN_SPACE = /\s\s|[^\S ]/;

const isVersionRun = (text: string) => VERSION_RUN.test(text.trim());
const isSuffixWord = (text: string) => SUFFIX_WORD.test(text.trim());

function withoutOneSuffix(text: string): string {
  // Most names end in no bracket: the expression is not run for them.
  const group = text !== '' && CLOSING_BRACKETS.includes(text[text.length - 1]) ? TRAILING_GROUP.exec(text) : null;
  if (group && group.index > 0 && isVersionRun(group[1])) return text.slice(0, group.index).trim();
  const dash = LAST_DASH.exec(text);
  if (dash) {
    const before = text.slice(0, dash.index);
    const after = text.slice(dash.index + 1);
    if (before.trim() !== '' && (isSuffixWord(after) || isVersionRun(after))) return before.trim();
  }
  const space = text.lastIndexOf(' ');
  if (isSuffixWord(text.slice(space + 1))) return text.slice(0, space + 1).trim();
  return text;
}

/** The title of an audio file name: no extension, track number, version words or technical suffixes. */
export function baseTitleOf(name: string): string {
  const withoutExtension = name.replace(AUDIO_EXTENSION, '').trim();
  let text = withoutExtension.replace(LEADING_TRACK_NUMBER, '');
  for (let pass = 0; pass < 6; pass += 1) {
    const shorter = withoutOneSuffix(text);
    if (shorter === text) break;
    text = shorter;
  }
  // Most titles hold no underscore, single plain spaces only and end in a letter or digit: the expressions
  // that would leave them unchanged are not run.
  if (text.includes('_')) text = text.replace(/_/g, ' ');
  if (UNEVEN_SPACE.test(text)) text = text.replace(/\s+/g, ' ');
  if (text !== '' && TRAILING_SEPARATOR_CHARACTERS.includes(text[text.length - 1])) text = text.replace(/[-_ ]+$/, '');
  text = text.trim();
  if (text !== '') return text;
  return withoutExtension !== '' ? withoutExtension : name;
}

const LEADING_DATE = /^\[?\d{4}[-._]\d{2}[-._]\d{2}\]?[\s_-]*/;

const startsWithDigit = (text: string) => {
  const first = text.charCodeAt(0);
  return first >= 48 && first <= 57;
};

/** The base name without a leading date (2024-05-01, [2024.05.01]) and the separators after it. */
export function withoutDatePrefix(name: string): string {
  // Most callers pass a bare name: only a path is split, since the backward search for a separator costs more.
  const base = name.includes('/') || name.includes('\\') ? baseName(name) : name;
  // A date starts with a digit or a bracket: other names are not read by the expression.
  return startsWithDigit(base) || base.startsWith('[') ? base.replace(LEADING_DATE, '') : base;
}

/** The title of a name: no leading date, no "07_" number before a letter, then `baseTitleOf`. */
export function titleOf(name: string): string {
  const base = withoutDatePrefix(name);
  return baseTitleOf(startsWithDigit(base) ? base.replace(/^\d{1,4}_(?=\p{L})/u, '') : base).trim();
}

/** List C: suffixes project files carry after their title. */
const PROJECT_SUFFIXES = [
  /\s*\((?:short|shorts|short version|stock version|copy|bu|final project)\)[^]*$/i,
  /\s+copy(?:\s*\d+)?$/i,
  /\s+v\d+$/i,
  /_\d+$/,
  /-\d{2}$/,
];

/** The title of a project file's stem. */
export function projectTitleOf(stem: string): string {
  let text = withoutDatePrefix(stem);
  for (let pass = 0; pass < 4; pass += 1) {
    const suffix = PROJECT_SUFFIXES.find((pattern) => pattern.test(text));
    if (!suffix) break;
    text = text.replace(suffix, '');
  }
  return titleOf(text);
}

/** The name without an audio extension and a trailing "project"; unchanged when nothing would be left. */
export function withoutProjectWord(name: string): string {
  const text = name.replace(AUDIO_OR_AAC_EXTENSION, '').replace(/[\s_-]+project$/i, '').trim();
  return text === '' ? name : text;
}

const TEMPO = /[-_,]?\s*(?<![\p{L}\p{N}])(?:bpm\s*\d{2,3}|\d{2,3}\s*bpm)(?![\p{L}\p{N}])/giu;
const KEY_TOKEN = /(?<![\p{L}\p{N}#])[A-Ga-g][#b]?(?:m|min|maj|minor|major)(?![\p{L}\p{N}#])/gu;
const TRAILING_KEY_TOKEN = /(?<![\p{L}\p{N}#])[A-Ga-g][#b]?(?:m|min|maj|minor|major)[\s_-]*$/u;

/** A render's stem without tempo ("120bpm") and key ("Am", "F# minor") marks, as a title. */
export function withoutTempoAndKey(stem: string): string {
  const cleaned = stem
    .replace(/\(([^()]*)\)/g, (_whole, inner: string) => {
      const rest = inner.replace(TEMPO, ' ').replace(KEY_TOKEN, ' ').trim();
      return rest === '' || isVersionOnly(rest) ? ' ' : `(${rest})`;
    })
    .replace(TEMPO, ' ')
    .replace(/[\s_-]+$/, '')
    .replace(TRAILING_KEY_TOKEN, '')
    .replace(/[\s_-]*\bversions?$/i, '')
    .replace(/\s+/g, ' ');
  return titleOf(cleaned) || titleOf(stem);
}

/** The name's `nameKey` after `withoutProjectWord`: the key a track's name is looked up by. */
export function fileNameKey(name: string): string {
  return nameKey(withoutProjectWord(name));
}

/** The key of a folder's name: its base title without a trailing "project(s)". */
export function folderKey(name: string): string {
  const title = baseTitleOf(name);
  const withoutWord = title.replace(/[\s_-]+projects?$/i, '');
  return nameKey(withoutWord.trim() === '' ? title : withoutWord);
}

/** The title of the nearest folder at or above `folder` (inside the root) not named by a generic word. */
export function nearestTitledFolder(folder: string, root: string): string | null {
  for (let current = folder; current.length > root.length; current = parentDir(current)) {
    const title = titleOf(baseName(current));
    if (title !== '' && !GENERIC_FOLDER_WORDS.has(nameKey(title))) return title;
    if (parentDir(current) === current) break;
  }
  return null;
}
