// The window's drags of Library tracks onto sidebar lists and of lists among
// themselves: what is carried, the ghost at the pointer, the drops and what
// assistive technology hears.
import { pointerWithin, rectIntersection, type Announcements, type CollisionDetection, type DragCancelEvent, type DragEndEvent, type DragStartEvent } from '@dnd-kit/core';
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import {
  GHOST_OFFSET,
  cancelledText,
  carriedTracks,
  dragInstructions,
  droppedText,
  ghostText,
  overText,
  pickedUpText,
  type DragNames,
  type DragSubject,
} from '../kit/trackDrags';
import { ALL_TRACKS_DROP, cardOfDragId, carriesTracks, listOfDragId, setCarriedTracks, trackOfDragId } from '../kit/dragIds';

export interface TrackDragWindow extends DragNames {
  /** The tracks ticked in the shown view. */
  selection(): string[];
  moveTracksToList(ids: string[], listId: string): void;
  reorderLists(draggedId: string, ontoId: string): void;
  clearSelection(): void;
}

/** What a drag carries: the tracks it started with, or the list. */
function subjectOf(id: string | number, carried: readonly string[] | null): DragSubject | null {
  if (trackOfDragId(id) !== null) return carried ? { kind: 'tracks', ids: [...carried] } : null;
  const listId = listOfDragId(id);
  return listId === null ? null : { kind: 'list', listId };
}

/** Tracks drop where the pointer is (a row or a card is far wider than a list row); lists sort by their overlap. */
/** A drag scrolls what it is over once the pointer is within 6 % of its width or 10 % of its height of an edge. */
const autoScroll = { threshold: { x: 0.06, y: 0.1 } };

const collisionDetection: CollisionDetection = (args) => (carriesTracks(args.active.id) ? pointerWithin(args) : rectIntersection(args));

/** A board card's drag is told by the board, which knows its stages: the window stays silent for it. */
const spokenByBoard = (id: string | number) => cardOfDragId(id) !== null;

function pointOf(event: Event | null): { x: number; y: number } | null {
  if (event && 'clientX' in event) return { x: (event as PointerEvent).clientX, y: (event as PointerEvent).clientY };
  return null;
}

export function useTrackDrags(window_: TrackDragWindow) {
  const [ghost, setGhost] = useState<{ count: number; x: number; y: number } | null>(null);
  const tracking = ghost !== null;

  useEffect(() => {
    if (!tracking) return;
    const onMove = (event: PointerEvent) => setGhost((was) => (was ? { ...was, x: event.clientX, y: event.clientY } : was));
    window.addEventListener('pointermove', onMove);
    return () => window.removeEventListener('pointermove', onMove);
  }, [tracking]);

  // The names are read when a drag speaks; the window object changes every render.
  const names = useLatest(window_);
  const carried = useRef<string[] | null>(null);
  /** The tracks of a track drag: those it started with, else what it would carry now. */
  const carriedBy = (id: string | number): string[] | null => {
    const trackId = trackOfDragId(id);
    return trackId === null ? null : (carried.current ?? carriedTracks(trackId, names.current.selection()));
  };

  const finish = () => {
    carried.current = null;
    setCarriedTracks([]);
    setGhost(null);
  };

  const onDragStart = ({ active, activatorEvent }: DragStartEvent) => {
    const ids = carriedBy(active.id);
    if (ids === null) return;
    carried.current = ids;
    setCarriedTracks(ids);
    const at = pointOf(activatorEvent) ?? { x: 0, y: 0 };
    setGhost({ count: ids.length, ...at });
  };

  const onDragEnd = ({ active, over }: DragEndEvent) => {
    const subject = subjectOf(active.id, carriedBy(active.id));
    finish();
    const ontoList = listOfDragId(over?.id);
    if (!subject || ontoList === null || ontoList === ALL_TRACKS_DROP) return;
    if (subject.kind === 'tracks') {
      window_.moveTracksToList(subject.ids, ontoList);
      window_.clearSelection();
    } else window_.reorderLists(subject.listId, ontoList);
  };

  const onDragCancel = (_event: DragCancelEvent) => finish();

  const accessibility = useMemo(
    () => ({
      announcements: {
        onDragStart: ({ active }) => {
          const subject = subjectOf(active.id, carriedBy(active.id));
          return subject ? pickedUpText(subject, names.current) : undefined;
        },
        onDragOver: ({ active, over }) => (spokenByBoard(active.id) ? undefined : overText(over?.id, names.current)),
        onDragEnd: ({ active, over }) => (spokenByBoard(active.id) ? undefined : droppedText(over?.id, names.current)),
        onDragCancel: ({ active }) => (spokenByBoard(active.id) ? undefined : cancelledText()),
      } satisfies Announcements,
      screenReaderInstructions: { draggable: dragInstructions() },
    }),
    [names],
  );

  const ghostNode: ReactNode =
    ghost &&
    createPortal(
      <div className="pq-drag-ghost" style={{ left: ghost.x + GHOST_OFFSET, top: ghost.y + GHOST_OFFSET }} aria-hidden="true">
        {ghostText(ghost.count)}
      </div>,
      document.body,
    );

  return { onDragStart, onDragEnd, onDragCancel, accessibility, collisionDetection, autoScroll, ghost: ghostNode };
}

function useLatest<T>(value: T): { current: T } {
  const [box] = useState(() => ({ current: value }));
  box.current = value;
  return box;
}
