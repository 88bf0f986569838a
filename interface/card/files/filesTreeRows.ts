// What the Files zone's groups share: how a file row is drawn, and the text that shows a folded group.
import type { ReactNode } from 'react';
import type { FileRowProps } from './FileRow';
import type { FileRowWithPath } from './filesLayout';
import type { PlayerItem } from '../../player/playerState';
import { translate } from '../../i18n';

/** A file row of the tree; `items` null for an archive, which shows its folder instead of playing. */
export type RowRender = (file: FileRowWithPath, label: string, items: PlayerItem[] | null, extra?: Partial<FileRowProps>) => ReactNode;

export function toggleText(name: string) {
  return translate('Show {name}', { name: name.toLocaleLowerCase() });
}
