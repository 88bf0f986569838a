// Deleting a list: what goes with it, moving its tracks elsewhere first, and
// the list's name typed to confirm when tracks would go.
import { useId, useRef, useState } from 'react';
import { translate, translatePlural, translateToElements, uiLocale } from '../i18n';
import { ConfirmDialog } from '../kit/ConfirmDialog';
import type { CatalogList } from '../store/catalog/catalogTypes';
import { confirmsName, showsLookAlikeNote } from './typedConfirmation';
import './lists.css';

export interface DeleteListDialogProps {
  list: CatalogList;
  /** The tracks that go with the list, of every stage. */
  trackCount: number;
  /** Of those, the tracks without a list that go with the default list. */
  unfiledCount: number;
  otherLists: readonly CatalogList[];
  onMoveAll(listId: string): void;
  onConfirm(): void;
  onClose(): void;
}

export function DeleteListDialog({ list, trackCount, unfiledCount, otherLists, onMoveAll, onConfirm, onClose }: DeleteListDialogProps) {
  const [typed, setTyped] = useState('');
  const input = useRef<HTMLInputElement>(null);
  const noteId = useId();
  const empty = trackCount === 0;
  const confirmed = empty || confirmsName(typed, list.name, uiLocale);
  const lookAlike = !empty && showsLookAlikeNote(typed, list.name, uiLocale);
  const count = <strong>{translatePlural(trackCount, '{n} track', '{n} tracks')}</strong>;

  return (
    <ConfirmDialog
      title={translate('Delete “{name}”', { name: list.name })}
      label={translate('Delete the list {name}', { name: list.name })}
      className="lists-delete"
      confirmLabel={
        empty
          ? translate('Delete list')
          : translatePlural(trackCount, 'Delete list and {n} track', 'Delete list and {n} tracks')
      }
      confirmDisabled={!confirmed}
      initialFocus={empty ? 'cancel' : input}
      onCancel={onClose}
      onConfirm={() => confirmed && onConfirm()}
    >
      {empty ? (
        <p className="kit-dialog-message">{translate('This list is empty, so nothing goes with it.')}</p>
      ) : (
        <>
          <p className="kit-dialog-message">
            {count}{' '}
            {translatePlural(
              trackCount,
              'lives in this list, and it goes with it. Statuses, tags, names per platform, versions — all of it goes.',
              'live in this list, and they go with it. Statuses, tags, names per platform, versions — all of it goes.',
            )}
          </p>
          {unfiledCount > 0 && (
            <p className="kit-dialog-note">
              {translatePlural(
                unfiledCount,
                'Of these, {n} track has no list yet — unfiled tracks go with this list.',
                'Of these, {n} tracks have no list yet — unfiled tracks go with this list.',
              )}
            </p>
          )}
          {otherLists.length > 0 && (
            <section className="lists-keep" aria-label={translate('Keep them instead')}>
              <h3 className="lists-section-title">{translate('Keep them instead')}</h3>
              <p className="kit-dialog-note">
                {translate('Move all {count} somewhere else first — then this list is empty and deleting it costs nothing.', { count: trackCount })}
              </p>
              <div className="kit-chips">
                {otherLists.map((other) => (
                  <button key={other.id} type="button" className="kit-chip" onClick={() => onMoveAll(other.id)}>
                    {other.name}
                  </button>
                ))}
              </div>
            </section>
          )}
          <label className="lists-confirm-label">
            <span>{translateToElements('Type {name} to confirm', { name: <strong className="lists-confirm-name">{list.name}</strong> })}</span>
            <input
              ref={input}
              className="kit-input lists-confirm-input"
              value={typed}
              aria-label={translate('Type {name} to confirm deletion', { name: list.name })}
              aria-describedby={lookAlike ? noteId : undefined}
              autoComplete="off"
              autoCorrect="off"
              autoCapitalize="off"
              spellCheck={false}
              onChange={(event) => setTyped(event.target.value)}
              onKeyDown={(event) => {
                if (event.key !== 'Enter') return;
                event.preventDefault();
                if (confirmed) onConfirm();
              }}
            />
          </label>
          {lookAlike && (
            <p id={noteId} className="kit-dialog-note lists-look-alike" role="note">
              {translate('That isn’t the name yet. Letters that look alike aren’t always the same letter — a Cyrillic “а” and a Latin “a” are identical on screen. Select the name above and copy it if it won’t type.')}
            </p>
          )}
        </>
      )}
    </ConfirmDialog>
  );
}
