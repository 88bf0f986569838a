// Dragging tracks and lists in the main window: the drag ids, what a drag
// carries, the ghost's text and what assistive technology is told (the
// board's drags say the same where they do the same).
import { translate, translatePlural } from '../i18n';
import { ALL_TRACKS_DROP, listOfDragId } from './dragIds';

export type DragSubject = { kind: 'tracks'; ids: string[] } | { kind: 'list'; listId: string };

/** A dragged track carries the selection when it is part of it, else itself alone. */
export function carriedTracks(trackId: string, selection: readonly string[]): string[] {
  return selection.includes(trackId) ? [...selection] : [trackId];
}

/** The Library drag's ghost, 8 px right of and below the pointer. */
export const GHOST_OFFSET = 8;

export function ghostText(count: number): string {
  return translatePlural(count, '{n} track', '{n} tracks');
}

export interface DragNames {
  trackTitle(id: string): string;
  listName(id: string): string | null;
}

export function dragInstructions(): string {
  return translate('To move it, drag it with the mouse.');
}

export function pickedUpText(subject: DragSubject, names: DragNames): string {
  if (subject.kind === 'list') return translate('Picked up the list “{name}”.', { name: names.listName(subject.listId) ?? '' });
  if (subject.ids.length === 1) return translate('Picked up “{title}”.', { title: names.trackTitle(subject.ids[0]) });
  return translatePlural(subject.ids.length, 'Picked up {n} track.', 'Picked up {n} tracks.');
}

export function notOverDropText(): string {
  return translate('Not over a place to drop.');
}

export function nothingMovedText(): string {
  return translate('Dropped. Nothing moved.');
}

export function overText(overId: string | number | null | undefined, names: DragNames): string {
  const listId = listOfDragId(overId);
  // The Full Catalog takes the drop and keeps the tracks where they are.
  const name = listId === ALL_TRACKS_DROP ? translate('All tracks') : listId === null ? null : names.listName(listId);
  return name === null ? notOverDropText() : translate('Over the list “{name}”.', { name });
}

export function droppedText(overId: string | number | null | undefined, names: DragNames): string {
  const listId = listOfDragId(overId);
  const name = listId === null || listId === ALL_TRACKS_DROP ? null : names.listName(listId);
  return name === null ? nothingMovedText() : translate('Dropped on the list “{name}”.', { name });
}

export function cancelledText(): string {
  return translate('Drag cancelled. Nothing moved.');
}
