// A release's tracks in order: a click opens the track; dragging or the keys
// (Space picks up and drops, arrows move, Escape cancels) reorder them.
import { DndContext, PointerSensor, closestCenter, useSensor, useSensors, type DragEndEvent } from '@dnd-kit/core';
import { SortableContext, useSortable, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { useLayoutEffect, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import { translate } from '../i18n';
import { moveInOrder } from './releaseRows';

export interface ReleaseTrackEntry {
  id: string;
  /** Null when the track is not in the catalogue. */
  title: string | null;
}

export interface ReleaseTrackListProps {
  tracks: readonly ReleaseTrackEntry[];
  onOpen(trackId: string): void;
  onMenu(trackId: string, event: MouseEvent): void;
  /** Stores the order; settles once the stored order is shown (or the failure told). */
  onReorder(trackIds: string[]): Promise<unknown>;
}

function TrackItem({
  entry,
  position,
  lifted,
  onOpen,
  onMenu,
  onKeyDown,
}: {
  entry: ReleaseTrackEntry;
  position: number;
  lifted: boolean;
  onOpen(): void;
  onMenu(event: MouseEvent): void;
  onKeyDown(event: KeyboardEvent): void;
}) {
  const sortable = useSortable({ id: entry.id });
  const title = entry.title ?? translate('Track in progress');
  return (
    <li
      ref={sortable.setNodeRef}
      className={`rel-track${lifted ? ' is-lifted' : ''}${sortable.isDragging ? ' is-dragging' : ''}`}
      style={{ transform: sortable.transform ? `translate3d(0, ${sortable.transform.y}px, 0)` : undefined, transition: sortable.transition }}
      {...sortable.attributes}
      {...sortable.listeners}
      role="option"
      aria-selected={lifted}
      tabIndex={0}
      data-track-id={entry.id}
      aria-label={translate('{pos}. {title} — open the track', { pos: position, title })}
      onClick={onOpen}
      onContextMenu={onMenu}
      onKeyDown={onKeyDown}
    >
      <span className="rel-track-pos">{position}.</span>
      <span className="rel-track-title">{title}</span>
    </li>
  );
}

export function ReleaseTrackList({ tracks, onOpen, onMenu, onReorder }: ReleaseTrackListProps) {
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 5 } }));
  // While a track is picked up by the keys: the order shown and the order before.
  const [lifted, setLifted] = useState<{ id: string; order: string[]; before: string[] } | null>(null);
  // A dropped order is shown until the store has answered, so the list does not jump back meanwhile.
  const [dropped, setDropped] = useState<string[] | null>(null);
  const byId = new Map(tracks.map((entry) => [entry.id, entry]));
  const stored = tracks.map((entry) => entry.id);
  const sameTracks = dropped !== null && dropped.length === stored.length && dropped.every((id) => byId.has(id));
  const order = lifted ? lifted.order : sameTracks ? dropped : stored;
  const reorder = (next: string[]) => {
    setDropped(next);
    void onReorder(next).finally(() => setDropped(null));
  };

  const list = useRef<HTMLOListElement>(null);
  const focusTrack = (id: string) => list.current?.querySelector<HTMLElement>(`.rel-track[data-track-id="${CSS.escape(id)}"]`)?.focus();
  // Moving an element in the page can take its focus away: the moved track gets it back before the next key.
  const refocus = useRef<string | null>(null);
  useLayoutEffect(() => {
    if (refocus.current === null) return;
    focusTrack(refocus.current);
    refocus.current = null;
  });

  const onKeyDown = (id: string) => (event: KeyboardEvent) => {
    const at = order.indexOf(id);
    if (event.key === ' ') {
      event.preventDefault();
      event.stopPropagation();
      refocus.current = id;
      if (!lifted) setLifted({ id, order, before: order });
      else {
        setLifted(null);
        if (lifted.order.join('\n') !== lifted.before.join('\n')) reorder(lifted.order);
      }
      return;
    }
    if (event.key === 'Escape' && lifted) {
      event.preventDefault();
      event.stopPropagation();
      setLifted(null);
      refocus.current = lifted.id;
      return;
    }
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      event.stopPropagation();
      const step = event.key === 'ArrowUp' ? -1 : 1;
      if (lifted && lifted.id === id) {
        setLifted({ ...lifted, order: moveInOrder(lifted.order, at, at + step) });
        refocus.current = id;
      } else if (!lifted) {
        const next = order[at + step];
        if (next) focusTrack(next);
      }
      return;
    }
    if (event.key === 'Enter' && !lifted) {
      event.preventDefault();
      event.stopPropagation();
      onOpen(id);
    }
  };

  const onDragEnd = ({ active, over }: DragEndEvent) => {
    if (!over || active.id === over.id) return;
    reorder(moveInOrder(order, order.indexOf(String(active.id)), order.indexOf(String(over.id))));
  };

  if (tracks.length === 0) return <p className="rel-note">{translate('No tracks yet.')}</p>;
  return (
    <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={onDragEnd}>
      <SortableContext items={order} strategy={verticalListSortingStrategy}>
        <ol ref={list} className="rel-tracks" role="listbox" aria-label={translate('Tracks')}>
          {order.map((id, index) => (
            <TrackItem
              key={id}
              entry={byId.get(id)!}
              position={index + 1}
              lifted={lifted?.id === id}
              onOpen={() => onOpen(id)}
              onMenu={(event) => onMenu(id, event)}
              onKeyDown={onKeyDown(id)}
            />
          ))}
        </ol>
      </SortableContext>
    </DndContext>
  );
}
