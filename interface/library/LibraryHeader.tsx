// The row above the tracks: the select-all checkbox, the "Track" sort button
// and one heading per shown column.
import { memo, useEffect, useRef, type MouseEvent, type ReactNode } from 'react';
import type { FieldRecord } from '../fields/placement';
import { translate } from '../i18n';
import { platformShortCode } from './platformShortCode';
import type { Platform } from '../store/catalog/catalogTypes';
import type { ColumnLayout } from './columns/columnKinds';
import type { SortState } from './rowOrder';
import type { HeaderCheck } from './selection';
import { hideTip, showTip } from '../kit/hoverTips';

export interface LibraryHeaderProps {
  check: HeaderCheck;
  sort: SortState;
  columns: readonly FieldRecord[];
  platforms: readonly Platform[];
  groupStarts: ReadonlySet<string>;
  pinnedPlatform: string | null;
  /** The platforms chosen in the open bulk status popover; null while it is closed. */
  bulkPlatforms: ReadonlySet<string> | null;
  onToggleAll(): void;
  onSort(): void;
  onSortMenu(event: MouseEvent): void;
  onPlatformMenu(event: MouseEvent, platform: Platform): void;
  onPin(platformId: string): void;
  onHover(event: MouseEvent | null): void;
  onFieldMenu(event: MouseEvent, field: FieldRecord): void;
  /** Columns that just appeared. */
  enteredColumns: ReadonlySet<string>;
  /** Each shown column's class and sizing. */
  layouts: ReadonlyMap<string, ColumnLayout>;
  /** The now-playing chip, beside the sort button. */
  chip?: ReactNode;
}

function SortArrow({ direction }: { direction: 'asc' | 'desc' }) {
  return (
    <span className={`sort-arrow${direction === 'desc' ? ' is-desc' : ''}`} aria-hidden="true">
      ↑
    </span>
  );
}

function sortLabel(sort: SortState): string {
  if (sort.key !== 'title') return translate('Sort by title');
  return sort.direction === 'asc' ? translate('Sort by title, ascending — click to change') : translate('Sort by title, descending — click to change');
}

function LibraryHeaderView(props: LibraryHeaderProps) {
  const { check, sort, columns, platforms, groupStarts, pinnedPlatform } = props;
  const box = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (box.current) box.current.indeterminate = check === 'some';
  }, [check]);
  return (
    <div className="library-head" role="row" onMouseOver={props.onHover} onMouseLeave={() => props.onHover(null)}>
      <div className="track-cell col-select" role="columnheader">
        <input
          ref={box}
          type="checkbox"
          className="track-check"
          aria-label={translate('Select all visible tracks')}
          checked={check === 'all'}
          onChange={props.onToggleAll}
        />
      </div>
      <div className="track-cell col-title" role="columnheader" onContextMenu={props.onSortMenu}>
        <button type="button" className="head-sort" aria-label={sortLabel(sort)} onClick={props.onSort}>
          {translate('Track')}
          {sort.key !== null && <SortArrow direction={sort.direction} />}
        </button>
        {props.chip}
      </div>
      {columns.map((field) =>
        field.key === 'platforms' ? (
          <div
            key="platforms"
            className={`track-cell ${props.layouts.get('platforms')?.className ?? ''}`}
            style={props.layouts.get('platforms')?.style}
            role="columnheader"
            data-hint="platforms"
            data-col="platforms"
            onContextMenu={(event) => {
              event.preventDefault();
              props.onFieldMenu(event, field);
            }}
          >
            {platforms.map((platform) => (
              <button
                key={platform.id}
                type="button"
                className={`head-platform${groupStarts.has(platform.id) ? ' plat-gap' : ''}${props.bulkPlatforms?.has(platform.id) ? ' is-bulk' : ''}`}
                aria-label={translate('Highlight the {name} column', { name: platform.name })}
                aria-pressed={pinnedPlatform === platform.id}
                data-platform={platform.id}
                onPointerEnter={(event) => showTip(event.currentTarget.getBoundingClientRect(), platform.name)}
                onPointerLeave={hideTip}
                onClick={() => props.onPin(platform.id)}
                onContextMenu={(event) => {
                  event.stopPropagation();
                  props.onPlatformMenu(event, platform);
                }}
              >
                {platformShortCode(platform)}
              </button>
            ))}
          </div>
        ) : (
          <div
            key={field.key}
            className={`track-cell head-field ${props.layouts.get(field.key)?.className ?? ''}${props.enteredColumns.has(field.key) ? ' cell-enter' : ''}`}
            style={props.layouts.get(field.key)?.style}
            role="columnheader"
            data-col={field.key}
            title={field.kind === 'check' ? field.head : undefined}
            onContextMenu={(event) => {
              event.preventDefault();
              event.stopPropagation();
              props.onFieldMenu(event, field);
            }}
          >
            {field.head}
          </div>
        ),
      )}
    </div>
  );
}

/** Memoised: scrolling the rows leaves the header as it is. */
export const LibraryHeader = memo(LibraryHeaderView);
