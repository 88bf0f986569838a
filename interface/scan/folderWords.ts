// Word lists of folders and files that hold no versions of a track: sample
// libraries, backups, recordings of music software, copies, generic renders.
import { foldersBetween } from './paths';
import { containsWords, nameKey } from './words';

const LIBRARY_FOLDERS = new Set([
  'backup', 'backups', 'history', 'session file backups', 'project file backups', 'ableton project info', 'samples',
  'user library', 'presets', 'sounds', 'splice', 'loopcloud', 'sample library', 'packs', 'kits', 'one shots',
  'income sounds', 'trash', 'trashes',
]);

/** A folder named as a sample library or a backup folder. */
export function isLibraryFolderName(name: string): boolean {
  const key = nameKey(name);
  return LIBRARY_FOLDERS.has(key) || containsWords(key, 'backup') || containsWords(key, 'backups');
}

/** A folder between the root and the file is a sample library or a backup folder. */
export function isLibraryPath(path: string, root: string): boolean {
  return foldersBetween(path, root).some(isLibraryFolderName);
}

/** A folder between the root and the file is named exactly "backup". */
export function underBackupFolder(path: string, root: string): boolean {
  return foldersBetween(path, root).some((folder) => nameKey(folder) === 'backup');
}

const DAW_AUDIO_FOLDERS = new Set([
  'audio', 'audio files', 'media', 'recordings', 'recorded', 'processed', 'imported', 'collected', 'freeze files',
  'edits', 'consolidated files', 'processed files',
]);

/** A folder where music software keeps its recordings. */
export function isDawAudioFolder(name: string): boolean {
  return DAW_AUDIO_FOLDERS.has(nameKey(name));
}

const BACKUP_NAME = [
  /\[\d{4}-\d{2}-\d{2}[ _]?\d{4,6}\]/,
  /\(bu\)/i,
  /(?<![\p{L}\p{N}])(?:backup|autosave|autosaved)(?![\p{L}\p{N}])/iu,
  /(?<![\p{L}\p{N}])overwritten\s+at(?![\p{L}\p{N}])/iu,
  /\.bak(?:\.\d+)?$/i,
];

/** A project stem that names a backup or an autosave. */
export function isBackupName(stem: string): boolean {
  return BACKUP_NAME.some((pattern) => pattern.test(stem));
}

const COPY_WORD = '(?:copy|копия|kopia|kopie|copia|copie)';
const COPY_ENDINGS = [
  new RegExp(`\\s${COPY_WORD}(?:\\s?\\d+)?$`, 'iu'),
  new RegExp(`\\s-\\s${COPY_WORD}(?:\\s?\\(\\d+\\))?$`, 'iu'),
  // Linux file managers: "Song (copy)", "Song (another copy)", "Song (3rd copy)".
  new RegExp(`\\s\\((?:${COPY_WORD}|another copy|\\d+(?:st|nd|rd|th) copy)\\)$`, 'iu'),
];

/** Every copy word holds one of these. */
const COPY_WORD_HEAD = /[ck]op|коп/iu;

/** A file manager's copy of a file ("Song copy 2", "Song - Copy (2)", "Song (copy)"). */
export function isFinderCopy(stem: string): boolean {
  // Most names hold no copy word: the endings are not tried for them.
  return COPY_WORD_HEAD.test(stem) && (COPY_ENDINGS.some((pattern) => pattern.test(stem)) || /copy copy/i.test(stem));
}

/** The stem without its copy endings, several in a row too. */
export function withoutCopySuffix(stem: string): string {
  let text = stem.trim();
  for (;;) {
    const ending = COPY_ENDINGS.find((pattern) => pattern.test(text));
    if (!ending) return text;
    text = text.replace(ending, '').trim();
  }
}

/** List Q: render titles that name no track. */
export const GENERIC_RENDER_TITLES = new Set([
  'mixdown', 'master', 'mastered', 'main', 'main version', 'full', 'final', 'render', 'export', 'bounce', 'output 1 2',
  'untitled',
]);

/** List G: folder names that name no track. */
export const GENERIC_FOLDER_WORDS = new Set([
  'other', 'others', 'final', 'finals', 'render', 'renders', 'bounce', 'bounces', 'bounced files', 'export',
  'exports', 'mixdown', 'mixdowns', 'master', 'masters', 'wav', 'mp3', 'versions', 'mixes', 'output', 'release',
  'stems', 'stem',
]);

const RENDER_FOLDERS = new Set([
  'rendered', 'render', 'renders', 'bounce', 'bounced', 'bounces', 'bounced files', 'export', 'exports', 'mixdown',
  'mixdowns',
]);

/** A folder of finished renders, even inside a recording folder. */
export function isRenderFolder(name: string): boolean {
  return RENDER_FOLDERS.has(nameKey(name));
}

/** A project named by its date (and time) rather than a title: "250117", "Project 240501 1530". */
export function isDateNamedProject(stem: string): boolean {
  const key = nameKey(stem.replace(/[-_ ]\d{1,3}$/, ''));
  return /^(?:(?:project|session|song|untitled) ?)?\d{6,8}(?: \d{1,3})?$/.test(key);
}

/** A stem marked as a preview or watermarked copy. */
export function hasPreviewMark(stem: string): boolean {
  return /(?:^|[\s_-])(?:preview|watermark|watermarked)$/i.test(stem);
}

/** A head and the rest, split at the first underscore or spaced dash ("Album_Night Drive"). */
export function splitPrefix(stem: string): { head: string; rest: string } | null {
  const split = /_|\s[-–]\s/.exec(stem);
  if (!split) return null;
  return { head: stem.slice(0, split.index), rest: stem.slice(split.index + split[0].length) };
}

/** List P: instrument and part words. */
export const INSTRUMENT_WORDS = new Set([
  'kick', 'snare', 'hat', 'hats', 'hihat', 'clap', 'perc', 'bass', '808', 'vocal', 'vox', 'fx', 'pad', 'drum',
  'drums', 'chord', 'chords', 'melody', 'lead', 'synth', 'piano', 'guitar', 'loop', 'fill', 'riser',
]);

/** Words of a project's stem that make it lose a tie to another project. */
export const LOSING_PROJECT_WORDS = new Set(['short', 'shorts', 'copy', 'stems', 'bu', 'backup']);
