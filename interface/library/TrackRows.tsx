// The rows of the list's window, with the "Found in other fields" heading
// where it falls and the spacers that stand for the rows outside. Memoised:
// what the view re-renders for (a keystroke shown in the box, a popover)
// leaves the rows alone unless what they show changed. A keystroke hands
// each row on to the track that comes into its place (rowSlots).
import { memo, useLayoutEffect, useRef, type KeyboardEvent, type PointerEvent, type ReactNode } from 'react';
import type { FieldRecord } from '../fields/placement';
import { translate } from '../i18n';
import type { MenuPoint } from '../kit/ContextMenu';
import type { DuplicateBadge } from '../duplicates/useDuplicates';
import type { MatrixCellActions } from '../matrix/StatusCell';
import type { CatalogTrack, Platform, TrackStatus } from '../store/catalog/catalogTypes';
import type { ColumnLayout } from './columns/columnKinds';
import type { RowPlayer } from './RowPlayButton';
import type { SearchHit } from './search/searchGroups';
import { assignSlots, noSlots } from './rowSlots';
import { TrackRow } from './TrackRow';
import { HEADING_HEIGHT } from './virtualRows';

/** What a row does; the same object while the rows stay, so no row re-renders for it. */
export interface RowHandlers {
  onToggle(id: string, shift: boolean): void;
  onCheckPress(id: string, event: PointerEvent<HTMLDivElement>): void;
  onOpen(id: string): void;
  onMenu(id: string, at: MenuPoint): void;
  onRowKey(id: string, event: KeyboardEvent<HTMLDivElement>): void;
  onDuplicate(id: string): void;
}

export interface TrackRowsProps {
  rows: readonly CatalogTrack[];
  start: number;
  end: number;
  headingAt: number | null;
  spacers: { top: number; bottom: number };
  /** Rows carry their place in the window while they move in. */
  moving: boolean;
  query: string;
  hitOf(track: CatalogTrack): SearchHit | null;
  /** The list's name and colour of a row, in "All tracks" only. */
  listOf(track: CatalogTrack): { name: string; color: string } | null;
  playerOf(track: CatalogTrack): RowPlayer | null;
  selected: ReadonlySet<string>;
  openTrackId: string | null;
  menuTarget: string | null;
  platforms: readonly Platform[];
  groupStarts: ReadonlySet<string>;
  pinned: string | null;
  columns: readonly FieldRecord[];
  enteredColumns: ReadonlySet<string>;
  layouts: ReadonlyMap<string, ColumnLayout>;
  duplicateBadges: ReadonlyMap<string, DuplicateBadge> | undefined;
  armed: TrackStatus | null;
  /** The dot whose picker is open. */
  pickerTrackId: string | null;
  pickerPlatformId: string | null;
  matrix: MatrixCellActions;
  bulkPlatforms: ReadonlySet<string> | null;
  handlers: RowHandlers;
}

function TrackRowsView(props: TrackRowsProps) {
  const { rows, start, end, headingAt, spacers, handlers } = props;
  // The rows as last committed, and the list they came from: a render that React drops leaves them as they are.
  const drawn = useRef({ slots: noSlots, rows });
  const focused = document.activeElement?.closest?.('.track-row')?.getAttribute('data-track-id') ?? null;
  const slots = assignSlots(drawn.current.slots, rows.slice(start, end).map((track) => track.id), focused, rows !== drawn.current.rows);
  useLayoutEffect(() => {
    drawn.current = { slots, rows };
  });
  const rendered: ReactNode[] = [];
  for (let index = start; index < end; index += 1) {
    if (index === headingAt) {
      rendered.push(
        <div key="heading" className="search-split" role="row" style={{ height: HEADING_HEIGHT }}>
          {translate('Found in other fields')}
        </div>,
      );
    }
    const track = rows[index];
    rendered.push(
      <TrackRow
        key={slots.keys[index - start]}
        track={track}
        index={props.moving ? index - start : 0}
        query={props.query}
        hit={props.hitOf(track)}
        list={props.listOf(track)}
        selected={props.selected.has(track.id)}
        open={track.id === props.openTrackId}
        menuTarget={track.id === props.menuTarget}
        platforms={props.platforms}
        groupStarts={props.groupStarts}
        pinnedPlatform={props.pinned}
        columns={props.columns}
        enteredColumns={props.enteredColumns}
        layouts={props.layouts}
        duplicate={props.duplicateBadges?.get(track.id) ?? null}
        onDuplicate={handlers.onDuplicate}
        armed={props.armed}
        pickerPlatform={props.pickerTrackId === track.id ? props.pickerPlatformId : null}
        matrix={props.matrix}
        bulkPlatforms={props.bulkPlatforms}
        player={props.playerOf(track)}
        onToggle={handlers.onToggle}
        onCheckPress={handlers.onCheckPress}
        onOpen={handlers.onOpen}
        onMenu={handlers.onMenu}
        onRowKey={handlers.onRowKey}
      />,
    );
  }
  return (
    <>
      {spacers.top > 0 && <div className="track-spacer" style={{ height: spacers.top }} aria-hidden="true" />}
      {rendered}
      {spacers.bottom > 0 && <div className="track-spacer" style={{ height: spacers.bottom }} aria-hidden="true" />}
    </>
  );
}

export const TrackRows = memo(TrackRowsView);
