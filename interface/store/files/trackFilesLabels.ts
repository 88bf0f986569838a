// Labels and order of a track's files: version files first, by the rank of
// their label, the other kinds after them as found.
import { baseName, fileStem } from './trackFilesPaths';

export type FileKind = 'version' | 'stem' | 'master' | 'duplicate';

const AUDIO_EXTENSION = /\.(wav|mp3|aif|aiff|flac|m4a|ogg|opus|wma|aac)$/i;
const EDGE_JUNK = /^[\s\-–—_.,()[\]{}]+|[\s\-–—_.,()[\]{}]+$/g;

function escaped(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

/**
 * The label of a version file: its name without the audio extension and
 * without the longest of the track's names found in it as whole words;
 * "Main" when nothing else is left.
 */
export function versionLabelOf(fileName: string, names: readonly string[]): string {
  const stem = fileName.replace(AUDIO_EXTENSION, '').trim();
  const byLength = names.map((name) => name.trim()).filter((name) => name !== '').sort((a, b) => b.length - a.length);
  for (const name of byLength) {
    const found = new RegExp(`(^|[^\\p{L}\\p{N}])${escaped(name)}(?=$|[^\\p{L}\\p{N}])`, 'iu').exec(stem);
    if (!found) continue;
    const start = found.index + found[1].length;
    const rest = `${stem.slice(0, start)} ${stem.slice(start + name.length)}`.replace(EDGE_JUNK, '').replace(/\s+/g, ' ');
    return rest === '' ? 'Main' : rest;
  }
  return stem === '' ? 'Main' : stem;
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

/** The order of versions by label: Main, loops, cut-downs, then the rest. */
export function versionRank(label: string): number {
  return RANKS[label] ?? (label.startsWith('Loop') ? 1.5 : 9);
}

/** A version file is labelled from its name without the track's names; other kinds by their stem. */
export function fileLabelOf(file: { path: string; kind: FileKind }, names: readonly string[]): string {
  return file.kind === 'version' ? versionLabelOf(baseName(file.path), names) : fileStem(file.path);
}

/** Version files first, by `versionRank` of their label and then the label; the rest after, as given. */
export function orderVersionFiles<T extends { path: string; kind: FileKind }>(files: readonly T[], names: readonly string[]): T[] {
  const versions = files
    .filter((file) => file.kind === 'version')
    .map((file) => ({ file, label: fileLabelOf(file, names) }))
    .sort((a, b) => versionRank(a.label) - versionRank(b.label) || (a.label < b.label ? -1 : a.label > b.label ? 1 : 0))
    .map(({ file }) => file);
  return [...versions, ...files.filter((file) => file.kind !== 'version')];
}
