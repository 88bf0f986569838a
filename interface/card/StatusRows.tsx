// The Distribution zone's rows: the status on every platform of the track's
// list, the track's own name there and its past names.
import { useRef, useState, type MouseEvent } from 'react';
import { translate, translatePlural } from '../i18n/translate';
import { useContextMenu } from '../kit/ContextMenu';
import { CopyButton } from '../kit/CopyButton';
import { useInlineEdit } from '../kit/useInlineEdit';
import { HighlightedText } from '../kit/HighlightedText';
import { MatchOverlay } from '../kit/MatchOverlay';
import { formatShortDate } from '../format/dates';
import { StatusCellButton } from '../matrix/StatusCellButton';
import { StatusDot } from '../matrix/StatusDot';
import { StatusPickerPopover } from '../matrix/StatusPickerPopover';
import { quickToggleStatus, statusInfo, statusLabel } from '../matrix/statusInfo';
import { useStatusPicker, type StatusPicker } from '../matrix/useStatusPicker';
import { TRACK_STATUSES, type TrackStatus } from '../store/catalog/catalogTypes';
import type { TitleHistoryEntry } from '../store/catalog/names';
import { groupStarts, type CardStatusRow } from './cardRules';
import '../matrix/matrix.css';

export interface StatusRowsProps {
  rows: readonly CardStatusRow[];
  title: string;
  editNames: boolean;
  history: readonly TitleHistoryEntry[];
  /** Names other tracks use too, in lookup form. */
  sharedNames: ReadonlySet<string>;
  onSetStatus(row: CardStatusRow, status: TrackStatus): void;
  onSaveName(row: CardStatusRow, name: string): Promise<unknown>;
  onRestoreName(row: CardStatusRow, entry: TitleHistoryEntry): void;
  onDeleteHistory(entry: TitleHistoryEntry): void;
  toast(text: string): void;
}

export function StatusRows(props: StatusRowsProps) {
  const starts = groupStarts(props.rows);
  const picker = useStatusPicker<CardStatusRow>((row, status) => props.onSetStatus(row, status), 'pill');
  return (
    <div className="card-status-rows">
      {props.rows.map((row, index) => (
        <StatusRow key={row.platformId} row={row} groupStart={starts.has(index)} picker={picker} {...props} />
      ))}
      <StatusPickerPopover pop={picker.pop} variant="pill" onPick={picker.pick} onClose={picker.close} />
    </div>
  );
}

function StatusRow({
  row,
  groupStart,
  title,
  editNames,
  history,
  sharedNames,
  onSetStatus,
  onSaveName,
  onRestoreName,
  onDeleteHistory,
  toast,
  picker,
}: StatusRowsProps & { row: CardStatusRow; groupStart: boolean; picker: StatusPicker<CardStatusRow> }) {
  const openMenu = useContextMenu();
  const [open, setOpen] = useState(false);
  const [historyOpen, setHistoryOpen] = useState(false);
  const input = useRef<HTMLInputElement>(null);
  const stored = row.nameOnPlatform ?? '';
  // A row opened alone closes again on leaving.
  const edit = useInlineEdit({ stored, save: (text) => onSaveName(row, text), onLeave: () => setOpen(false) });
  const name = edit.value;
  const past = history.filter((entry) => entry.platformId === row.platformId);
  const inputShown = open || (editNames && (stored !== '' || name !== ''));
  const shared = (text: string) => sharedNames.has(text.trim().toLowerCase());

  const onMenu = (event: MouseEvent) => {
    openMenu(event, {
      title: row.platformName,
      items: [
        {
          id: 'copy-name',
          label: translate('Copy name on {platform}', { platform: row.platformName }),
          note: stored === '' ? translate('No own name there — this copies the title') : undefined,
          onSelect: () => void navigator.clipboard.writeText(stored || title).then(() => toast(translate('{label} copied', { label: stored || title }))),
        },
        {
          id: 'status',
          label: translate('Status'),
          items: TRACK_STATUSES.map((status) => ({
            id: status,
            label: statusLabel(status),
            dot: status,
            checked: status === row.status,
            onSelect: () => onSetStatus(row, status),
          })),
        },
      ],
    });
  };

  const openInput = () => {
    setOpen(true);
    requestAnimationFrame(() => input.current?.focus());
  };

  return (
    <div className={`card-status-row${groupStart ? ' is-group-start' : ''}`} onContextMenu={onMenu} data-platform={row.platformId}>
      <div className="card-status-line">
        <StatusDot status={row.status} />
        <span className="card-platform-name">{row.platformName}</span>
        <StatusCellButton
          status={row.status}
          className={`card-status-pill ${statusInfo(row.status).className}`}
          tooltip={translate('Click to toggle · hold for all statuses')}
          label={`${row.platformName}: ${statusLabel(row.status)}`}
          expanded={picker.pop?.target.platformId === row.platformId && !picker.pop.closing}
          onQuickToggle={() => onSetStatus(row, quickToggleStatus(row.status))}
          onOpenPicker={(anchor) => picker.open(row, row.status, anchor)}
          onDragPick={picker.dragPick}
        >
          {statusLabel(row.status)}
        </StatusCellButton>
      </div>
      <div className="card-status-name">
        {inputShown ? (
          <>
          <input
            ref={input}
            className="kit-input card-name-input"
            value={name}
            aria-label={translate('Name on {platform}', { platform: row.platformName })}
            onChange={(event) => edit.change(event.target.value)}
            onKeyDown={edit.onKeyDown}
            onBlur={edit.leave}
          />
          <MatchOverlay value={name} mode="any" />
          </>
        ) : name !== '' ? (
          <>
            <button
              type="button"
              className="card-alias"
              data-tip={name}
              aria-label={translate('Edit the name on {platform}: {alias}', { platform: row.platformName, alias: name })}
              onClick={openInput}
            >
              <HighlightedText text={name} mode="any" />
              {shared(name) && <SharedDot />}
            </button>
            <CopyButton variant="icon" value={stored} label={translate('Name on {platform}', { platform: row.platformName })} message={toast} />
          </>
        ) : (
          editNames && (
            <button type="button" className="kit-link" data-tip={translate('Give this track a different name on {platform}', { platform: row.platformName })} onClick={openInput}>
              {translate('+ different name')}
            </button>
          )
        )}
      </div>
      {editNames && past.length > 0 && (
        <div className="card-history">
          <button type="button" className="kit-link" aria-expanded={historyOpen} onClick={() => setHistoryOpen(!historyOpen)}>
            {translatePlural(past.length, '{n} past name', '{n} past names')}
          </button>
          {historyOpen && (
            <HistoryList entries={past} restoreLabel={translate('Restore this name')} shared={shared} onRestore={(entry) => onRestoreName(row, entry)} onDelete={onDeleteHistory} />
          )}
        </div>
      )}
    </div>
  );
}

export function SharedDot() {
  return <span className="card-shared-dot" data-tip={translate('Another track uses this name')} aria-label={translate('Another track uses this name')} />;
}

export function HistoryList({
  entries,
  restoreLabel,
  shared,
  onRestore,
  onDelete,
}: {
  entries: readonly TitleHistoryEntry[];
  restoreLabel: string;
  shared(name: string): boolean;
  onRestore(entry: TitleHistoryEntry): void;
  onDelete(entry: TitleHistoryEntry): void;
}) {
  return (
    <ul className="card-history-list">
      {entries.map((entry) => (
        <li key={entry.id} className="card-history-entry">
          <span className="card-history-title">
            {entry.oldTitle}
            {shared(entry.oldTitle) && <SharedDot />}
          </span>
          <span className="card-history-date">{formatShortDate(entry.changedAt)}</span>
          <button type="button" className="kit-icon-button" aria-label={restoreLabel} data-tip={restoreLabel} onClick={() => onRestore(entry)}>
            ↺
          </button>
          <button type="button" className="kit-icon-button" aria-label={translate('Delete from history')} data-tip={translate('Delete from history')} onClick={() => onDelete(entry)}>
            ✕
          </button>
        </li>
      ))}
    </ul>
  );
}
