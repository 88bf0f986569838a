// What the Library says when a list has no tracks, or nothing matches its search and filters.
import { translate, translateToElements } from '../i18n';
import { KeyCombo } from '../kit/KeyCombo';
import { looksLikeYearOrTempo } from '../store/catalog/queryMatch';

export function LibraryEmptyState({ listHasTracks, query: shownQuery, facetsActive, newTrackKey, onClear }: { listHasTracks: boolean; query: string; facetsActive: boolean; newTrackKey: string | null; onClear(): void }) {
  if (!listHasTracks) {
    return (
      <p className="library-empty">
        {translateToElements('No tracks in this list yet. Add one with {keys}, or move tracks here.', {
          keys: newTrackKey ? <KeyCombo key="keys" combo={newTrackKey} /> : translate('Add track in the sidebar'),
        })}
      </p>
    );
  }
  const text =
    shownQuery !== '' && facetsActive
      ? translate('No track mentions “{query}” with these filters.', { query: shownQuery })
      : shownQuery !== ''
        ? translate('No track mentions “{query}”.', { query: shownQuery })
        : translate('No track matches these filters.');
  const button = shownQuery !== '' && facetsActive ? translate('Clear search & filters') : shownQuery !== '' ? translate('Clear search') : translate('Clear filters');
  return (
    <div className="library-empty">
      <p>{text}</p>
      {looksLikeYearOrTempo(shownQuery) && <p className="library-empty-hint">{translate('Years and tempo are not searched. Use the Year filter, or BPM in + Filter.')}</p>}
      <button type="button" className="kit-button" onClick={onClear}>
        {button}
      </button>
    </div>
  );
}
