// The floating bar while tracks are selected: checks, moving, releases, the
// board, deleting and clearing the selection.
import { useMemo, useRef, useState } from 'react';
import type { CheckDefinition } from '../fields/checks';
import { translate, translatePlural } from '../i18n';
import { BulkStatusPopover } from '../matrix/BulkStatusPopover';
import type { CatalogList, CatalogTrack, Platform } from '../store/catalog/catalogTypes';
import { isCheckDone } from './bulkCheck';
import type { BulkStatus } from './useBulkStatus';
import { usePopoverDismiss } from './usePopoverDismiss';

export interface BulkBarProps {
  selected: readonly CatalogTrack[];
  checks: readonly CheckDefinition[];
  otherLists: readonly CatalogList[];
  onCheck(check: CheckDefinition, done: boolean): void;
  onMove(listId: string): void;
  onRelease(anchor: HTMLElement): void;
  onInProgress(): void;
  onDelete(): void;
  onClear(): void;
  /** "Set status…", when the list shows platforms: its popover's state is the view's. */
  status?: { bulk: BulkStatus; platforms: readonly Platform[]; trackCount: number; onApply(): void };
}

type Popover = 'checks' | 'move' | null;

export function BulkBar({ selected, checks, otherLists, onCheck, onMove, onRelease, onInProgress, onDelete, onClear, status }: BulkBarProps) {
  const [open, setOpen] = useState<Popover>(null);
  const box = useRef<HTMLDivElement>(null);
  const boxes = useMemo(() => [box], []);
  const bulk = status?.bulk;
  usePopoverDismiss(open !== null || bulk?.open === true, boxes, () => {
    setOpen(null);
    bulk?.setOpen(false);
  });
  const n = selected.length;
  const enabled = checks.filter((check) => check.enabled);
  const toggle = (which: Popover) => {
    bulk?.setOpen(false);
    setOpen(open === which ? null : which);
  };
  return (
    <div className="selection-float" role="region" aria-label={translate('Bulk edit selected tracks')} ref={box}>
      <span className="bulk-count">{translate('{n} selected', { n })}</span>
      {status && (
        <span className="bulk-wrap">
          <button
            type="button"
            className="kit-button"
            aria-expanded={status.bulk.open}
            onClick={() => {
              setOpen(null);
              status.bulk.setOpen(!status.bulk.open);
            }}
          >
            {translate('Set status…')}
          </button>
          {status.bulk.open && (
            <BulkStatusPopover
              platforms={status.platforms}
              trackCount={status.trackCount}
              choice={status.bulk.choice}
              running={status.bulk.running}
              onChoice={status.bulk.setChoice}
              onApply={status.onApply}
            />
          )}
        </span>
      )}
      {enabled.length > 0 && (
        <span className="bulk-wrap">
          <button type="button" className="kit-button" aria-expanded={open === 'checks'} onClick={() => toggle('checks')}>
            {translate('Checks')}
          </button>
          {open === 'checks' && (
            <div className="bulk-popover" role="dialog" aria-label={translate('Checks')}>
              {enabled.map((check) => {
                const done = selected.filter((track) => isCheckDone(track, check.id)).length;
                return (
                  <div key={check.id} className="bulk-check-row">
                    <span className="bulk-check-name">{check.name}</span>
                    <span className="bulk-check-count">
                      {done}/{n}
                    </span>
                    <button type="button" className="kit-button" disabled={done === n} onClick={() => onCheck(check, true)}>
                      {translate('Mark done')}
                    </button>
                    <button type="button" className="kit-button" disabled={done === 0} onClick={() => onCheck(check, false)}>
                      {translate('Clear')}
                    </button>
                  </div>
                );
              })}
            </div>
          )}
        </span>
      )}
      <span className="bulk-wrap">
        <button type="button" className="kit-button" disabled={otherLists.length === 0} aria-expanded={open === 'move'} onClick={() => toggle('move')}>
          {translate('Move to list')}
        </button>
        {open === 'move' && (
          <div className="bulk-popover" role="menu" aria-label={translate('Move to list')}>
            {otherLists.map((list) => (
              <button
                key={list.id}
                type="button"
                role="menuitem"
                className="kit-menu-item"
                onClick={() => {
                  setOpen(null);
                  onMove(list.id);
                }}
              >
                <span className="kit-menu-label">{list.name}</span>
              </button>
            ))}
          </div>
        )}
      </span>
      <button type="button" className="kit-button" title={translate('Add the selected tracks to an album, EP, single or pack')} onClick={(event) => onRelease(event.currentTarget)}>
        {translate('Add to release…')}
      </button>
      <button type="button" className="kit-button" title={translate('Take the selected tracks back out of the catalog')} onClick={onInProgress}>
        {translate('Back to in progress')}
      </button>
      <button type="button" className="kit-icon-button bulk-delete" aria-label={translatePlural(n, 'Delete {n} track', 'Delete {n} tracks')} title={translatePlural(n, 'Delete {n} track', 'Delete {n} tracks')} onClick={onDelete}>
        <svg viewBox="0 0 16 16" aria-hidden="true">
          <path d="M3 4.5h10M6.5 4.5V3h3v1.5M4.5 4.5l.6 8.5h5.8l.6-8.5M7 7v4M9 7v4" fill="none" stroke="currentColor" strokeWidth="1.3" strokeLinecap="round" strokeLinejoin="round" />
        </svg>
      </button>
      <button type="button" className="kit-button" onClick={onClear}>
        {translate('Clear selection')}
      </button>
    </div>
  );
}
