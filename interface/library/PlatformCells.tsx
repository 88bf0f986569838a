// The platforms column of a row: one status cell per platform, a gap before
// each platform that starts a group. Memoised: a keystroke that changes only
// a row's search marks does not re-render its forty dots. Each cell is one
// plain button that draws its dot on itself, written by the column (rowDots)
// rather than rendered, and the column listens once for all of them: a row
// mounts forty as it scrolls in and rewrites them when a keystroke hands it
// to another track.
import { memo, useEffect, useLayoutEffect, useMemo, useRef, type KeyboardEvent, type MouseEvent, type PointerEvent } from 'react';
import { PaintCell, type MatrixCellActions } from '../matrix/StatusCell';
import { dotPress, type DotActions } from '../matrix/dotPress';
import type { ColumnLayout } from './columns/columnKinds';
import { cellClass, clearDots, drawDots, noDots, statusOn, type DrawnDots } from './rowDots';
import type { CatalogTrack, Platform, TrackStatus } from '../store/catalog/catalogTypes';

export interface PlatformCellsProps {
  track: CatalogTrack;
  platforms: readonly Platform[];
  groupStarts: ReadonlySet<string>;
  /** The pinned platform: the others' dots fade. */
  pinned: string | null;
  /** The brush's status while it paints. */
  armed: TrackStatus | null;
  /** The platform whose picker this row's dot opened. */
  pickerPlatform: string | null;
  matrix: MatrixCellActions;
  /** The platforms chosen in the open bulk status popover; null while it is closed. */
  bulkPlatforms: ReadonlySet<string> | null;
  /** The row is selected, so the bulk popover will set its chosen cells. */
  selected: boolean;
  layout: ColumnLayout | undefined;
}

/** The pressable dot an event came from, with its platform; null for the gaps and for paint dots. */
function dotOf(event: { target: EventTarget }): { dot: HTMLElement; platformId: string } | null {
  const dot = (event.target as Element).closest?.<HTMLElement>('.status-btn');
  const platformId = dot?.dataset.platform;
  if (!dot || platformId === undefined || dot.classList.contains('paint-dot')) return null;
  return { dot, platformId };
}

function PlatformCellsView(props: PlatformCellsProps) {
  const { track, platforms, armed, matrix, layout } = props;
  // The press is the track's: a row handed to another track starts with no press held.
  const pressing = useMemo(() => dotPress(), [track.id]);
  useEffect(() => () => pressing.dispose(), [pressing]);
  const column = useRef<HTMLDivElement>(null);
  const drawn = useRef<DrawnDots>(noDots);
  useLayoutEffect(() => {
    // The paint dots stand in for the drawn ones, and the pressable dots that follow them start without a landing.
    if (armed !== null) drawn.current = clearDots(drawn.current);
    else if (column.current) drawn.current = drawDots(column.current, drawn.current, props);
  });

  const actionsOf = (platformId: string): DotActions => ({
    quickToggle: () => matrix.quickToggle(track.id, platformId),
    openPicker: (anchor) => matrix.openPicker(track.id, platformId, anchor),
    dragPick: (status) => matrix.dragPick(track.id, platformId, status),
  });
  const pressable = armed !== null ? undefined : {
    onPointerDown: (event: PointerEvent<HTMLDivElement>) => {
      const hit = dotOf(event);
      if (hit) pressing.pointerDown(event, hit.dot, actionsOf(hit.platformId));
    },
    onPointerMove: (event: PointerEvent<HTMLDivElement>) => pressing.pointerMove(event),
    onPointerUp: (event: PointerEvent<HTMLDivElement>) => pressing.pointerUp(event),
    onPointerCancel: () => pressing.pointerCancel(),
    onClick: (event: MouseEvent<HTMLDivElement>) => {
      const hit = dotOf(event);
      if (hit) pressing.click(event, actionsOf(hit.platformId));
    },
    onContextMenu: (event: MouseEvent<HTMLDivElement>) => {
      const hit = dotOf(event);
      if (hit) pressing.contextMenu(event, hit.dot, actionsOf(hit.platformId));
    },
    onKeyDown: (event: KeyboardEvent<HTMLDivElement>) => {
      const hit = dotOf(event);
      if (hit) pressing.keyDown(event, hit.dot, actionsOf(hit.platformId));
    },
  };

  return (
    <div ref={column} className={`track-cell ${layout?.className ?? ''}`} style={layout?.style} role="cell" data-col="platforms" data-hint="row-statuses" {...pressable}>
      {armed !== null &&
        platforms.map((platform) => (
          <PaintCell
            key={platform.id}
            className={cellClass(platform.id, props)}
            trackId={track.id}
            platformId={platform.id}
            platformName={platform.name}
            status={statusOn(track, platform.id)}
            armed={armed}
            actions={matrix}
          />
        ))}
    </div>
  );
}

export const PlatformCells = memo(PlatformCellsView);
