// The platforms column of a row: one status cell per platform, a gap before
// each platform that starts a group. Memoised: a keystroke that changes only
// a row's search marks does not re-render its forty dots. Each cell is one
// plain button that draws its dot on itself, and the column listens once for
// all of them: a row mounts forty as it scrolls in, so each costs only its markup.
import { memo, useEffect, useLayoutEffect, useMemo, useRef, type KeyboardEvent, type MouseEvent, type PointerEvent } from 'react';
import { PaintCell, type MatrixCellActions } from '../matrix/StatusCell';
import { dotLandings, type DotLandings } from '../matrix/dotLandings';
import { dotPress, type DotActions, type DotPress } from '../matrix/dotPress';
import { dotFaceClass, replayLanding } from '../matrix/StatusDot';
import { statusLabel } from '../matrix/statusInfo';
import type { ColumnLayout } from './columns/columnKinds';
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

interface Dots {
  pressing: DotPress;
  landings: DotLandings;
}

function PlatformCellsView({ track, platforms, groupStarts, pinned, armed, pickerPlatform, matrix, bulkPlatforms, selected, layout }: PlatformCellsProps) {
  // The dots are the track's: a row handed to another track starts them afresh, with no landing to play and no press held.
  const dots = useMemo<Dots>(() => ({ pressing: dotPress(), landings: dotLandings() }), [track.id]);
  // A paint dot is a dot of its own: the pressable one that follows it starts without a landing.
  if (armed !== null) dots.landings = dotLandings();
  const { pressing, landings } = dots;
  useEffect(() => () => pressing.dispose(), [pressing]);
  const column = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    for (const platformId of landings.unplayed()) {
      const dot = column.current?.querySelector(`[data-platform="${CSS.escape(platformId)}"]`);
      if (dot) replayLanding(dot);
    }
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
      {platforms.map((platform) => {
        const status = track.statusByPlatform[platform.id] ?? 'not_marked';
        const chosen = bulkPlatforms?.has(platform.id) === true;
        const cell = `plat-cell${groupStarts.has(platform.id) ? ' plat-gap' : ''}${pinned !== null && pinned !== platform.id && !chosen ? ' is-faded' : ''}${chosen && selected ? ' bulk-col' : ''}`;
        if (armed !== null) {
          return <PaintCell key={platform.id} className={cell} trackId={track.id} platformId={platform.id} platformName={platform.name} status={status} armed={armed} actions={matrix} />;
        }
        const text = `${platform.name}: ${statusLabel(status)}`;
        return (
          <button
            key={platform.id}
            type="button"
            className={`status-btn ${dotFaceClass(landings.of(platform.id, status))} ${cell}`}
            title={text}
            aria-label={text}
            aria-haspopup="menu"
            aria-expanded={pickerPlatform === platform.id}
            data-platform={platform.id}
            data-status={status}
          />
        );
      })}
    </div>
  );
}

export const PlatformCells = memo(PlatformCellsView);
