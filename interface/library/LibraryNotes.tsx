// The note above the table when the view has tracks but no platform column.
import { translate, translatePlural } from '../i18n';
import type { CatalogList } from '../store/catalog/catalogTypes';

export interface LibraryNotesProps {
  listId: string;
  list: CatalogList | null;
  trackCount: number;
  hasPlatformColumn: boolean;
  /** Whether the catalogue has any platform at all. */
  hasPlatforms: boolean;
  onEditList(): void;
  onRunSetup(): void;
}

export function LibraryNotes({ listId, list, trackCount, hasPlatformColumn, hasPlatforms, onEditList, onRunSetup }: LibraryNotesProps) {
  if (trackCount === 0 || hasPlatformColumn) return null;
  if (!hasPlatforms) {
    return (
      <div className="library-note" data-hint="pick-platforms">
        <p>
          {translatePlural(
            trackCount,
            'Where does this track go? Pick your platforms. Each one becomes a column of statuses.',
            'Where do these tracks go? Pick your platforms. Each one becomes a column of statuses.',
          )}
        </p>
        <button type="button" className="kit-button is-accent" onClick={onRunSetup}>
          {translate('Pick platforms')}
        </button>
      </div>
    );
  }
  if (listId === 'unfiled') {
    return (
      <div className="library-note">
        <p>{translate("These tracks aren't in a list yet, and a list is what picks the platforms. Move them into a list to mark where they're published.")}</p>
      </div>
    );
  }
  if (!list) return null;
  return (
    <div className="library-note">
      <p>{translate('“{name}” doesn\'t use any platforms yet, so it has no status matrix.', { name: list.name })}</p>
      <button type="button" className="kit-button" onClick={onEditList}>
        {translate('Pick platforms')}
      </button>
    </div>
  );
}
