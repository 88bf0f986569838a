// One track of the Library: its check, title with the meta line, and the
// field cells. Memoised: a row re-renders only when what it shows changes.
import { useDraggable } from '@dnd-kit/core';
import { flushSync } from 'react-dom';
import { memo, useLayoutEffect, useRef, useState, type KeyboardEvent, type MouseEvent, type PointerEvent } from 'react';
import type { FieldRecord } from '../fields/placement';
import { trackDragId, useCarriedTrack } from '../kit/dragIds';
import { translate } from '../i18n';
import { DuplicateBadgeButton } from '../duplicates/DuplicateBadgeButton';
import type { DuplicateBadge } from '../duplicates/useDuplicates';
import type { MatrixCellActions } from '../matrix/StatusCell';
import type { CatalogTrack, Platform, TrackStatus } from '../store/catalog/catalogTypes';
import { FieldCell } from './FieldCell';
import { PlatformCells } from './PlatformCells';
import { HighlightedText } from '../kit/HighlightedText';
import { findMatches, isNumberQuery } from '../store/catalog/queryMatch';
import type { SearchHit } from './search/searchGroups';
import { textMeasurer } from './search/scopeForm';
import { CLIP_MARK, titleClipStart } from './titleClip';
import type { ColumnLayout } from './columns/columnKinds';
import { RowPlayButton, type RowPlayer } from './RowPlayButton';

export interface TrackRowProps {
  track: CatalogTrack;
  /** The row's place among the rendered rows while they move in; 0 otherwise, so scrolling re-renders none. */
  index: number;
  query: string;
  hit: SearchHit | null;
  /** The list's name and colour, in "All tracks" only. */
  list: { name: string; color: string } | null;
  selected: boolean;
  open: boolean;
  menuTarget: boolean;
  platforms: readonly Platform[];
  groupStarts: ReadonlySet<string>;
  pinnedPlatform: string | null;
  columns: readonly FieldRecord[];
  enteredColumns: ReadonlySet<string>;
  /** Each shown column's class and sizing. */
  layouts: ReadonlyMap<string, ColumnLayout>;
  duplicate: DuplicateBadge | null;
  onDuplicate(id: string): void;
  /** The brush's status while it paints. */
  armed: TrackStatus | null;
  /** The platform whose picker this row's dot opened. */
  pickerPlatform: string | null;
  matrix: MatrixCellActions;
  /** The platforms chosen in the open bulk status popover; null while it is closed. */
  bulkPlatforms: ReadonlySet<string> | null;
  /** The player's state of this row: its track playing or paused, or a file to play. */
  player: RowPlayer | null;
  onToggle(id: string, shift: boolean): void;
  /** A press on the row's check: starts a check stroke while the brush is armed. */
  onCheckPress(id: string, event: PointerEvent<HTMLDivElement>): void;
  onOpen(id: string): void;
  onMenu(id: string, at: { clientX: number; clientY: number }): void;
  onRowKey(id: string, event: KeyboardEvent<HTMLDivElement>): void;
}

function TitleText({ title, query }: { title: string; query: string }) {
  const box = useRef<HTMLSpanElement>(null);
  // The cut belongs to the title and query it was measured for: the row may show another track next.
  const [clip, setClip] = useState({ title, query, start: 0 });
  const start = clip.title === title && clip.query === query ? clip.start : 0;
  useLayoutEffect(() => {
    const element = box.current;
    const cell = element?.parentElement;
    const first = query === '' ? null : findMatches(title, query, 'any')[0] ?? null;
    // Without a match nothing is cut: no measuring while rows scroll in.
    if (!element || !cell || first === null) return;
    // Measured where the page is laid out already, not in the commit that brought the row;
    // applied at once so that the frame never shows the title uncut.
    const measureClip = () => {
      const siblings = [...cell.children].filter((child) => child !== element).reduce((sum, child) => sum + child.getBoundingClientRect().width, 0);
      const style = getComputedStyle(cell);
      const available = cell.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - siblings;
      const next = titleClipStart(title, first, available, textMeasurer(element));
      const same = (current: typeof clip) => current.title === title && current.query === query && current.start === next;
      flushSync(() => setClip((current) => (same(current) ? current : { title, query, start: next })));
    };
    const observer = new ResizeObserver(measureClip);
    observer.observe(cell);
    return () => observer.disconnect();
  }, [title, query]);
  const shown = start > 0 ? title.slice(start) : title;
  return (
    <span ref={box} className="track-title-text" title={title}>
      {start > 0 && CLIP_MARK}
      <HighlightedText text={shown} query={query} mode="any" />
    </span>
  );
}

function MetaLine({ track, query, hit, list }: Pick<TrackRowProps, 'track' | 'query' | 'hit' | 'list'>) {
  const parts = [];
  if (hit) {
    parts.push(
      <span key="hit" className="track-hit">
        <span className="track-hit-label">{hit.label}:</span> {hit.before}
        <mark className="search-match">{hit.match}</mark>
        {hit.after}
      </span>,
    );
  }
  if (list) {
    parts.push(
      <span key="list" className="track-list-name">
        <span className="track-list-swatch" style={{ background: list.color }} aria-hidden="true" />
        {list.name}
      </span>,
    );
  }
  const number = (track.catalogNo ?? '').trim();
  if (number !== '') {
    parts.push(
      <span key="number" className="track-number">
        {isNumberQuery(number, query) ? <mark className="search-match">#{number}</mark> : `#${number}`}
      </span>,
    );
  }
  if (track.year !== null) parts.push(<span key="year">{track.year}</span>);
  return (
    <span className="track-meta">
      {parts.flatMap((part, index) => (index === 0 ? [part] : [<span key={`sep${index}`} className="track-meta-sep" aria-hidden="true">·</span>, part]))}
    </span>
  );
}

function TrackRowView(props: TrackRowProps) {
  const { track, index, query, selected, open, menuTarget, platforms, groupStarts, columns, enteredColumns } = props;
  // The title cell starts a drag onto a list.
  const { setNodeRef, setActivatorNodeRef, listeners, attributes } = useDraggable({
    id: trackDragId(track.id),
    attributes: { roleDescription: translate('track') },
  });
  const carried = useCarriedTrack(track.id);
  const className = `track-row${menuTarget ? ' row-menu-target' : ''}${carried ? ' row-dragging' : ''}${
    props.player === 'playing' || props.player === 'paused' ? ' is-now' : ''
  }`;
  const toggle = (event: MouseEvent) => {
    event.stopPropagation();
    props.onToggle(track.id, event.shiftKey);
  };
  return (
    <div
      ref={setNodeRef}
      className={className}
      role="row"
      tabIndex={-1}
      data-track-id={track.id}
      aria-roledescription={attributes['aria-roledescription']}
      aria-describedby={attributes['aria-describedby']}
      data-selected={selected || undefined}
      aria-current={open || undefined}
      aria-selected={selected}
      style={{ ['--ri' as string]: Math.min(index, 14) }}
      onClick={() => props.onOpen(track.id)}
      onContextMenu={(event) => {
        event.preventDefault();
        props.onMenu(track.id, event);
      }}
      onKeyDown={(event) => props.onRowKey(track.id, event)}
    >
      <div
        className="track-cell col-select"
        role="cell"
        data-check-track={track.id}
        onPointerDown={(event) => props.onCheckPress(track.id, event)}
        onClick={toggle}
      >
        <input
          type="checkbox"
          className="track-check"
          checked={selected}
          aria-label={translate('Select “{name}”', { name: track.title })}
          onChange={() => {}}
          onClick={toggle}
        />
      </div>
      <div ref={setActivatorNodeRef} className="track-cell col-title" role="cell" {...listeners}>
        <span className="track-title">
          {props.player !== null && <RowPlayButton trackId={track.id} title={track.title} player={props.player} />}
          <TitleText title={track.title} query={query} />
          {props.duplicate && <DuplicateBadgeButton badge={props.duplicate} onOpen={() => props.onDuplicate(track.id)} />}
        </span>
        <MetaLine track={track} query={query} hit={props.hit} list={props.list} />
      </div>
      {columns.map((field) =>
        field.key === 'platforms' ? (
          <PlatformCells
            key="platforms"
            track={track}
            platforms={platforms}
            groupStarts={groupStarts}
            pinned={props.pinnedPlatform}
            armed={props.armed}
            pickerPlatform={props.pickerPlatform}
            matrix={props.matrix}
            bulkPlatforms={props.bulkPlatforms}
            selected={selected}
            layout={props.layouts.get('platforms')}
          />
        ) : (
          <FieldCell key={field.key} track={track} field={field} layout={props.layouts.get(field.key)} entered={enteredColumns.has(field.key)} brushOn={props.armed !== null} />
        ),
      )}
    </div>
  );
}

export const TrackRow = memo(TrackRowView);
