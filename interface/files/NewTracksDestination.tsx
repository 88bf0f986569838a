// Where the folder window adds its new tracks: a list (an existing one, or a
// new one named here) and their stage.
import { translate } from '../i18n';
import type { CatalogList } from '../store/catalog/catalogTypes';
import type { Destination } from './folderScanSave';

export type NewTrackStage = 'catalog' | 'in_progress';

export interface NewTracksDestinationProps {
  lists: readonly CatalogList[];
  destination: Destination;
  /** The new list's name while it is typed, else null. */
  typingList: string | null;
  stage: NewTrackStage;
  onDestination(destination: Destination): void;
  onTypingList(name: string | null): void;
  onStage(stage: NewTrackStage): void;
}

const NEW_LIST = '\u0000new';

export function NewTracksDestination({ lists, destination, typingList, stage, onDestination, onTypingList, onStage }: NewTracksDestinationProps) {
  return (
    <>
      <span>{translate('Add to')}</span>
      {typingList !== null ? (
        <input
          className="kit-input fscan-select"
          autoFocus
          aria-label={translate('Name for the new list')}
          placeholder={translate('Name the new list')}
          value={typingList}
          onChange={(event) => onTypingList(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') event.currentTarget.blur();
          }}
          onBlur={() => {
            const name = typingList.trim();
            const known = lists.find((list) => list.name.trim().toLowerCase() === name.toLowerCase());
            if (name === '') onTypingList(null);
            else if (known) {
              onDestination({ listId: known.id });
              onTypingList(null);
            } else onDestination({ newName: name });
          }}
        />
      ) : (
        <select
          className="kit-input fscan-select"
          aria-label={translate('List for the new tracks')}
          value={'listId' in destination ? (destination.listId ?? '') : NEW_LIST}
          onChange={(event) => {
            const value = event.target.value;
            if (value === NEW_LIST) onTypingList('newName' in destination ? destination.newName : '');
            else onDestination({ listId: value === '' ? null : value });
          }}
        >
          <option value="">{translate('Unfiled')}</option>
          {lists
            .filter((list) => !list.archived)
            .map((list) => (
              <option key={list.id} value={list.id}>
                {list.name}
              </option>
            ))}
          {'newName' in destination && <option value={NEW_LIST}>{destination.newName}</option>}
          {!('newName' in destination) && <option value={NEW_LIST}>{translate('New list…')}</option>}
        </select>
      )}
      <span>{translate('as')}</span>
      <select className="kit-input fscan-select" aria-label={translate('Stage of the new tracks')} value={stage} onChange={(event) => onStage(event.target.value as NewTrackStage)}>
        <option value="catalog">{translate('Ready')}</option>
        <option value="in_progress">{translate('In progress')}</option>
      </select>
    </>
  );
}
