// Lines about moved folders shared by the Library's bar and the Files tab.
import { translate, translatePlural } from '../../i18n';
import type { PlaceIndexOut } from '../../scan/records';
import { folderDisplayName } from '../../card/files/locationTrails';

export function movedFoldersLine(n: number): string {
  return translatePlural(n, 'The folders of {n} track are not where they were.', 'The folders of {n} tracks are not where they were.');
}

export function cantOpenLine(n: number): string {
  return n === 1 ? translate('quillmar can’t open some of its files.') : translate('quillmar can’t open some of their files.');
}

export function foundFoldersLine(n: number): string {
  return translatePlural(n, 'Found the new folders of {n} track.', 'Found the new folders of {n} tracks.');
}

/** Where read indexes came from: "in “{name}”" for one, else "in your music folders". */
export function whereText(indexes: readonly PlaceIndexOut[]): string {
  return indexes.length === 1 ? translate('in “{name}”', { name: folderDisplayName(indexes[0].root) }) : translate('in your music folders');
}
