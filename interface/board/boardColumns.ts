// The board's columns from the loaded tracks, and the rules of moving through
// them: neighbours, ranges, which steps are possible, where a drop lands.
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import { validStageId, type Stage } from '../store/tracks/board';
import { planCardMoves, type BoardColumnOrder } from '../store/tracks/boardMoves';

export interface BoardColumn {
  /** None for the one fixed column of a board without stages. */
  stage: Stage | null;
  editable: boolean;
  tracks: CatalogTrack[];
}

/** Cards without a key last, then by key, then by id. */
export function compareBoardCards(a: CatalogTrack, b: CatalogTrack): number {
  if (a.wipSort === null || b.wipSort === null) {
    if (a.wipSort !== b.wipSort) return a.wipSort === null ? 1 : -1;
  } else if (a.wipSort !== b.wipSort) {
    return a.wipSort - b.wipSort;
  }
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/** One column per stage with its cards in order; one fixed column without stages. */
export function boardColumns(tracks: readonly CatalogTrack[], stages: readonly Stage[]): BoardColumn[] {
  const sorted = [...tracks].sort(compareBoardCards);
  if (stages.length === 0) return [{ stage: null, editable: false, tracks: sorted }];
  return stages.map((stage) => ({
    stage,
    editable: true,
    tracks: sorted.filter((track) => validStageId(track.wipStageId, stages) === stage.id),
  }));
}

/** The columns as id lists, as the move plans take them. */
export function columnOrder(columns: readonly BoardColumn[]): BoardColumnOrder[] {
  return columns.filter((column) => column.stage).map((column) => ({ stageId: column.stage!.id, ids: column.tracks.map((track) => track.id) }));
}

/** The card to open after this one leaves: next in its column, else previous, else the nearest column's. */
export function neighbourCard(columns: readonly BoardColumn[], id: string): CatalogTrack | null {
  const at = columns.findIndex((column) => column.tracks.some((track) => track.id === id));
  if (at < 0) return null;
  const cards = columns[at]!.tracks;
  const index = cards.findIndex((track) => track.id === id);
  if (cards[index + 1]) return cards[index + 1]!;
  if (cards[index - 1]) return cards[index - 1]!;
  for (const column of columns.slice(at + 1)) if (column.tracks.length > 0) return column.tracks[0]!;
  for (const column of columns.slice(0, at).reverse()) if (column.tracks.length > 0) return column.tracks[column.tracks.length - 1]!;
  return null;
}

/** The ids from the anchor to the clicked one in board order, both included; the clicked one alone without an anchor. */
export function rangeSelection(orderedIds: readonly string[], anchor: string | null, id: string): string[] {
  const from = anchor === null ? -1 : orderedIds.indexOf(anchor);
  const to = orderedIds.indexOf(id);
  if (from < 0 || to < 0) return [id];
  return orderedIds.slice(Math.min(from, to), Math.max(from, to) + 1);
}

export interface StepAvailability {
  prev: boolean;
  next: boolean;
  card: boolean;
}

/** Which keyboard steps would move any of the chosen cards. */
export function stepAvailability(board: readonly BoardColumnOrder[], ids: readonly string[]): StepAvailability {
  return {
    prev: planCardMoves(board, ids, 'stage', -1) !== null,
    next: planCardMoves(board, ids, 'stage', 1) !== null,
    card: planCardMoves(board, ids, 'card', -1) !== null || planCardMoves(board, ids, 'card', 1) !== null,
  };
}

/** Where a drop lands: before the first remaining card whose vertical middle lies below the pointer; null at the end. */
export function dropBeforeCard(cards: ReadonlyArray<{ id: string; top: number; height: number }>, pointerY: number): string | null {
  return cards.find((card) => card.top + card.height / 2 > pointerY)?.id ?? null;
}
