// A Library row's "dup" badge: its note as the tooltip; a click opens the panel on the track's first group.
import type { MouseEvent } from 'react';
import { translate } from '../i18n';
import { OPENS_DUPLICATES } from './DuplicatesPanel';
import type { DuplicateBadge } from './useDuplicates';

export function DuplicateBadgeButton({ badge, onOpen }: { badge: DuplicateBadge; onOpen(): void }) {
  const open = (event: MouseEvent) => {
    event.stopPropagation();
    onOpen();
  };
  return (
    <button
      type="button"
      className={`badge badge-dup${badge.kept ? ' kept' : ''}`}
      title={badge.note}
      aria-label={badge.note}
      {...{ [OPENS_DUPLICATES]: '' }}
      onClick={open}
    >
      {translate('dup')}
    </button>
  );
}
