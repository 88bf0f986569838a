// The top of the card: the title with its input, the meta line (list,
// catalogue number, date) and the past titles.
import { useEffect, useRef, useState, type MouseEvent } from 'react';
import { translate, translatePlural } from '../i18n/translate';
import { useContextMenu } from '../kit/ContextMenu';
import { copyText } from '../kit/copyText';
import { DatePicker } from '../kit/DatePicker';
import { useInlineEdit } from '../kit/useInlineEdit';
import { HighlightedText } from '../kit/HighlightedText';
import { datedValue, formatDateLong, type PartialDate } from '../format/partialDate';
import type { TitleHistoryEntry } from '../store/catalog/names';
import type { TrackDetail } from '../store/catalog/catalogTypes';
import { numberInputWidth } from './cardRules';
import { HistoryList, SharedDot } from './StatusRows';

export function CardTitle({
  title,
  renameSignal,
  onTyped,
  onSave,
  toast,
}: {
  title: string;
  renameSignal: number;
  onTyped(text: string): void;
  onSave(text: string): Promise<unknown>;
  toast(text: string): void;
}) {
  const openMenu = useContextMenu();
  const [editing, setEditing] = useState(false);
  const input = useRef<HTMLInputElement>(null);
  const firstSignal = useRef(renameSignal);
  // An emptied title saves nothing: the stored one shows again.
  const edit = useInlineEdit({ stored: title, save: (text) => text.trim() !== '' && onSave(text), onLeave: () => setEditing(false) });
  const shown = edit.value;

  useEffect(() => onTyped(shown), [shown]);

  const open = () => {
    setEditing(true);
    requestAnimationFrame(() => input.current?.select());
  };

  useEffect(() => {
    if (renameSignal !== firstSignal.current) {
      firstSignal.current = renameSignal;
      open();
    }
    // Only a new signal opens the input, not a new title.
  }, [renameSignal]);

  const onMenu = (event: MouseEvent) =>
    openMenu(event, {
      title,
      items: [
        { id: 'copy', label: translate('Copy title'), disabled: title.trim() === '', onSelect: () => void copyText(title, translate('Title'), toast) },
        { id: 'rename', label: translate('Rename'), onSelect: open },
      ],
    });

  if (editing) {
    return (
      <input
        ref={input}
        className="kit-input card-title-input"
        value={shown}
        placeholder={translate('Track title')}
        aria-label={translate('Track title')}
        onChange={(event) => edit.change(event.target.value)}
        onKeyDown={edit.onKeyDown}
        onBlur={edit.leave}
      />
    );
  }
  return (
    <h2 className="card-title">
      <button type="button" className={`card-title-button${shown.trim() === '' ? ' is-empty' : ''}`} data-fill={title} onClick={open} onContextMenu={onMenu}>
        {shown.trim() === '' ? translate('Track title') : <HighlightedText text={shown} mode="any" />}
      </button>
    </h2>
  );
}

export function CardMeta({
  detail,
  listName,
  listColor,
  fillOn,
  onSaveNumber,
  onSaveDate,
}: {
  detail: TrackDetail;
  listName?: string | null;
  listColor?: string | null;
  fillOn: boolean;
  onSaveNumber(text: string): Promise<unknown>;
  onSaveDate(value: PartialDate | null): void;
}) {
  const [editing, setEditing] = useState(false);
  const input = useRef<HTMLInputElement>(null);
  const edit = useInlineEdit({ stored: detail.catalogNo ?? '', save: onSaveNumber, onLeave: () => setEditing(false) });
  const number = edit.value;
  const date = datedValue(detail.catalogDate, detail.datePrecision);

  return (
    <div className="card-meta">
      {listName && (
        <span className="card-list">
          <span className="kit-swatch kit-swatch-circle" style={{ background: listColor ?? undefined }} aria-hidden="true" />
          {listName}
        </span>
      )}
      {detail.stage === 'catalog' && (
        <span className="card-number">
          #
          {editing ? (
            <input
              ref={input}
              className="kit-input card-number-input"
              value={number}
              size={numberInputWidth(number)}
              aria-label={translate('Catalog number')}
              onChange={(event) => edit.change(event.target.value)}
              onKeyDown={edit.onKeyDown}
              onBlur={edit.leave}
            />
          ) : (
            <button
              type="button"
              className="card-number-button"
              data-fill={detail.catalogNo ?? ''}
              aria-label={translate('Catalog number')}
              onClick={() => {
                setEditing(true);
                requestAnimationFrame(() => input.current?.select());
              }}
            >
              {number ? <HighlightedText text={number} number /> : '—'}
            </button>
          )}
        </span>
      )}
      {fillOn ? (
        date && <span className="card-date-text" data-fill={formatDateLong(date)}>{formatDateLong(date)}</span>
      ) : (
        <DatePicker value={date} onPick={onSaveDate} placeholder={translate('Add date')} label={translate('Date written — when the track was made')} />
      )}
    </div>
  );
}

export function PastTitles({
  entries,
  searchQuery,
  shared,
  onRestore,
  onDelete,
}: {
  entries: readonly TitleHistoryEntry[];
  searchQuery: string;
  shared(name: string): boolean;
  onRestore(entry: TitleHistoryEntry): void;
  onDelete(entry: TitleHistoryEntry): void;
}) {
  const matches = searchQuery.trim() !== '' && entries.some((entry) => entry.oldTitle.toLowerCase().includes(searchQuery.trim().toLowerCase()));
  const [open, setOpen] = useState(matches);
  useEffect(() => {
    if (matches) setOpen(true);
  }, [matches]);
  if (entries.length === 0) return null;
  return (
    <div className="card-past-titles">
      <button type="button" className="kit-link" aria-expanded={open} onClick={() => setOpen(!open)}>
        {translatePlural(entries.length, '{n} past title', '{n} past titles')}
        {entries.some((entry) => shared(entry.oldTitle)) && <SharedDot />}
      </button>
      {open && <HistoryList entries={entries} restoreLabel={translate('Restore this title')} shared={shared} onRestore={onRestore} onDelete={onDelete} />}
    </div>
  );
}
