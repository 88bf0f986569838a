// Labels and order of a track's files: version files first, by the rank of
// their label, the other kinds after them as found.
import { baseName, fileStem } from '../../scan/paths';
import { versionLabelOf, versionRank } from '../../scan/versionLabel';

export type FileKind = 'version' | 'stem' | 'master' | 'duplicate';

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
