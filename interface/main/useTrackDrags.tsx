// The window's drags of Library tracks onto sidebar lists and of lists among
// themselves: what is carried, the ghost at the pointer, the drops and what
// assistive technology hears.
import type { Announcements, DragCancelEvent, DragEndEvent, DragStartEvent } from '@dnd-kit/core';
import { useEffect, useMemo, useState, type ReactNode } from 'react';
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
} from './trackDrags';
import { listOfDragId, trackOfDragId } from '../kit/dragIds';

export interface TrackDragWindow extends DragNames {
  /** The tracks ticked in the shown view. */
  selection(): string[];
  moveTracksToList(ids: string[], listId: string): void;
  reorderLists(draggedId: string, ontoId: string): void;
  clearSelection(): void;
}

/** The drag's subject as the drag start fills it in. */
export interface TrackDragData {
  kind?: 'tracks';
  ids?: string[];
}

/** What a drag carries; a track drag not yet started carries what it would carry now. */
function subjectOf(id: string | number, data: TrackDragData | undefined, selection: () => string[]): DragSubject | null {
  if (data?.kind === 'tracks' && data.ids) return { kind: 'tracks', ids: data.ids };
  const trackId = trackOfDragId(id);
  if (trackId !== null) return { kind: 'tracks', ids: carriedTracks(trackId, selection()) };
  const listId = listOfDragId(id);
  return listId === null ? null : { kind: 'list', listId };
}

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

  const onDragStart = ({ active, activatorEvent }: DragStartEvent) => {
    const trackId = trackOfDragId(active.id);
    if (trackId === null) return;
    const ids = carriedTracks(trackId, window_.selection());
    // The rows read the carried ids from here to mark themselves.
    const data = active.data.current as TrackDragData | undefined;
    if (data) {
      data.kind = 'tracks';
      data.ids = ids;
    }
    const at = pointOf(activatorEvent) ?? { x: 0, y: 0 };
    setGhost({ count: ids.length, ...at });
  };

  const onDragEnd = ({ active, over }: DragEndEvent) => {
    setGhost(null);
    const subject = subjectOf(active.id, active.data.current as TrackDragData | undefined, window_.selection);
    const ontoList = listOfDragId(over?.id);
    if (!subject || ontoList === null) return;
    if (subject.kind === 'tracks') {
      window_.moveTracksToList(subject.ids, ontoList);
      window_.clearSelection();
    } else window_.reorderLists(subject.listId, ontoList);
  };

  const onDragCancel = (_event: DragCancelEvent) => setGhost(null);

  // The names are read when a drag speaks; the window object changes every render.
  const names = useLatest(window_);
  const accessibility = useMemo(
    () => ({
      announcements: {
        onDragStart: ({ active }) => {
          const subject = subjectOf(active.id, active.data.current as TrackDragData | undefined, () => names.current.selection());
          return subject ? pickedUpText(subject, names.current) : undefined;
        },
        onDragOver: ({ over }) => overText(over?.id, names.current),
        onDragEnd: ({ over }) => droppedText(over?.id, names.current),
        onDragCancel: () => cancelledText(),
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

  return { onDragStart, onDragEnd, onDragCancel, accessibility, ghost: ghostNode };
}

function useLatest<T>(value: T): { current: T } {
  const [box] = useState(() => ({ current: value }));
  box.current = value;
  return box;
}
