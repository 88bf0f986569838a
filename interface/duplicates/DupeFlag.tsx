// The Library header's count of new duplicate names, toggling the panel.
import { translatePlural } from '../i18n';
import { OPENS_DUPLICATES } from './DuplicatesPanel';

export function DupeFlag({ count, open, onToggle }: { count: number; open: boolean; onToggle(): void }) {
  return (
    <button type="button" className="kit-button dupe-flag" aria-pressed={open} {...{ [OPENS_DUPLICATES]: '' }} onClick={onToggle}>
      {translatePlural(count, '{n} new duplicate', '{n} new duplicates')}
    </button>
  );
}
