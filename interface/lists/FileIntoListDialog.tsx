// "File into a list": asked when tracks without a list are marked ready.
import { useId, useState } from 'react';
import { translate } from '../i18n';
import { ConfirmDialog } from '../kit/ConfirmDialog';
import type { CatalogList } from '../store/catalog/catalogTypes';
import './fileIntoList.css';

export interface FileIntoListDialogProps {
  count: number;
  lists: readonly CatalogList[];
  /** A list id, null for Unfiled, undefined when cancelled. */
  onAnswer(listId: string | null | undefined): void;
}

export function FileIntoListDialog({ count, lists, onAnswer }: FileIntoListDialogProps) {
  const [chosen, setChosen] = useState<string | null>(lists[0]?.id ?? null);
  const labelId = useId();
  const chosenList = lists.find((list) => list.id === chosen);
  const choices: Array<{ id: string | null; name: string }> = [...lists.map((list) => ({ id: list.id, name: list.name })), { id: null, name: translate('Unfiled') }];
  return (
    <ConfirmDialog
      title={translate('File into a list')}
      confirmLabel={translate('Mark ready')}
      danger={false}
      initialFocus="cancel"
      onCancel={() => onAnswer(undefined)}
      onConfirm={() => onAnswer(chosen)}
    >
      <p className="kit-dialog-message">
        {count === 1
          ? translate('This track has no list yet. A catalog number counts within a list, so pick where it belongs — or leave it unfiled and decide later.')
          : translate('These {n} tracks have no list yet. A catalog number counts within a list, so pick where it belongs — or leave it unfiled and decide later.', { n: count })}
      </p>
      <div className="kit-field-label file-into-list-label" id={labelId}>
        {translate('List')}
      </div>
      <div className="file-into-list" role="radiogroup" aria-labelledby={labelId}>
        {choices.map((choice) => (
          <button
            key={choice.id ?? 'unfiled'}
            type="button"
            role="radio"
            aria-checked={choice.id === chosen}
            className="file-into-list-chip"
            onClick={() => setChosen(choice.id)}
          >
            {choice.name}
          </button>
        ))}
      </div>
      <p className="kit-dialog-note" aria-live="polite">
        {chosenList ? translate('Goes into {name} and gets a number there.', { name: chosenList.name }) : translate('Stays in Unfiled.')}
      </p>
    </ConfirmDialog>
  );
}
