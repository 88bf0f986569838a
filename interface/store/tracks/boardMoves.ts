// Moving board cards in groups with what undo needs to put them back, and the
// plan of a keyboard step.
import type { CatalogDb } from '../db/catalogDb';
import { numberOrNull, placeholders, textOrNull } from '../db/sql';
import { loadStageOrder, loadStages, placeInStage, validStageId, type Stage } from './board';

/** Where a card sits on the board; `touchedAt` only when undo must put it back. */
export interface BoardPlace {
  id: string;
  wipStageId: string | null;
  wipSort: number | null;
  touchedAt?: string | null;
}

/** Cards to put into a stage before a card (at the end without one). */
export interface BoardGroup {
  ids: string[];
  stageId: string;
  beforeId: string | null;
}

/** One stage's cards in board order. */
export interface BoardColumnOrder {
  stageId: string;
  ids: string[];
}

/** The places of the tracks that exist, touched times included. Reads only; rejects with the bridge's error. */
export async function loadBoardPlaces(db: CatalogDb, ids: readonly string[]): Promise<BoardPlace[]> {
  if (ids.length === 0) return [];
  const rows = await db.select(
    `SELECT id, wip_stage_id, wip_sort, touched_at FROM tracks WHERE id IN (${placeholders(ids.length)})`,
    [...ids],
  );
  return rows.map((row) => ({
    id: String(row.id),
    wipStageId: textOrNull(row.wip_stage_id),
    wipSort: numberOrNull(row.wip_sort),
    touchedAt: textOrNull(row.touched_at),
  }));
}

/**
 * Writes stage and key back, and the touched time when the place carries one.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function restoreBoardPlaces(db: CatalogDb, places: readonly BoardPlace[]): Promise<void> {
  for (const place of places) {
    if (place.touchedAt !== undefined) {
      await db.execute('UPDATE tracks SET wip_stage_id = ?, wip_sort = ?, touched_at = ? WHERE id = ?', [
        place.wipStageId,
        place.wipSort,
        place.touchedAt,
        place.id,
      ]);
    } else {
      await db.execute('UPDATE tracks SET wip_stage_id = ?, wip_sort = ? WHERE id = ?', [place.wipStageId, place.wipSort, place.id]);
    }
  }
}

/** Every stage's cards in board order. Reads only; rejects with the bridge's error. */
export async function loadBoardOrder(db: CatalogDb, stages?: readonly Stage[]): Promise<BoardColumnOrder[]> {
  const known = stages ?? (await loadStages(db));
  return Promise.all(
    known.map(async (stage) => ({
      stageId: stage.id,
      ids: (await loadStageOrder(db, stage.id, known)).map((card) => card.id),
    })),
  );
}

/** The stage of each id that is on the board. Reads only; rejects with the bridge's error. */
export async function stagesOfTracks(db: CatalogDb, ids: readonly string[]): Promise<Map<string, string>> {
  const stages = await loadStages(db);
  const found = new Map<string, string>();
  if (ids.length === 0 || stages.length === 0) return found;
  const rows = await db.select(
    `SELECT id, wip_stage_id FROM tracks WHERE stage = 'in_progress' AND id IN (${placeholders(ids.length)})`,
    [...ids],
  );
  for (const row of rows) found.set(String(row.id), validStageId(textOrNull(row.wip_stage_id), stages)!);
  return found;
}

const sameOrder = (a: readonly BoardColumnOrder[], b: readonly BoardColumnOrder[]) =>
  a.length === b.length && a.every((column, at) => column.ids.join('\n') === b[at]?.ids.join('\n'));

/**
 * Places each group in turn. When the board's order comes out as it was, the
 * places are written back and `changed` is false. On any error the places
 * taken before are written back and the error is passed on.
 */
export async function restoreBoardGroups(
  db: CatalogDb,
  groups: readonly BoardGroup[],
): Promise<{ before: BoardPlace[]; after: BoardPlace[]; changed: boolean }> {
  const stages = await loadStages(db);
  const orderBefore = await loadBoardOrder(db, stages);
  const moved = new Set(groups.flatMap((group) => group.ids));
  const touchedStages = new Set(groups.map((group) => group.stageId));
  for (const column of orderBefore) if (column.ids.some((id) => moved.has(id))) touchedStages.add(column.stageId);
  const affected = new Set(moved);
  for (const column of orderBefore) if (touchedStages.has(column.stageId)) for (const id of column.ids) affected.add(id);
  const snapshot = async () =>
    (await loadBoardPlaces(db, [...affected])).map((place) =>
      moved.has(place.id) ? place : { id: place.id, wipStageId: place.wipStageId, wipSort: place.wipSort },
    );
  const before = await snapshot();
  try {
    for (const group of groups) await placeInStage(db, group.ids, group.stageId, group.beforeId);
    if (sameOrder(orderBefore, await loadBoardOrder(db, stages))) {
      await restoreBoardPlaces(db, before);
      return { before, after: before, changed: false };
    }
    return { before, after: await snapshot(), changed: true };
  } catch (error) {
    await restoreBoardPlaces(db, before);
    throw error;
  }
}

export interface CardMovePlan {
  groups: BoardGroup[];
  /** How many cards land. */
  landed: number;
  /** The target stage when every group goes to one. */
  to: string | null;
}

/** The groups a keyboard step moves: to the next or previous stage, or one card up or down; null when nothing moves. */
export function planCardMoves(
  board: readonly BoardColumnOrder[],
  ids: readonly string[],
  mode: 'stage' | 'card',
  direction: 1 | -1,
): CardMovePlan | null {
  const chosen = new Set(ids);
  const groups: BoardGroup[] = [];
  for (const [at, column] of board.entries()) {
    const picked = column.ids.filter((id) => chosen.has(id));
    if (picked.length === 0) continue;
    if (mode === 'stage') {
      const target = board[at + direction];
      if (target) groups.push({ ids: picked, stageId: target.stageId, beforeId: null });
      continue;
    }
    const top = column.ids.indexOf(picked[0]!);
    const bottom = column.ids.indexOf(picked[picked.length - 1]!);
    if (direction === -1) {
      if (top > 0) groups.push({ ids: picked, stageId: column.stageId, beforeId: column.ids[top - 1]! });
      continue;
    }
    if (bottom === column.ids.length - 1) continue;
    const others = column.ids.filter((id) => !chosen.has(id));
    const below = others.indexOf(column.ids[bottom + 1]!);
    groups.push({ ids: picked, stageId: column.stageId, beforeId: others[below + 1] ?? null });
  }
  if (groups.length === 0) return null;
  const targets = new Set(groups.map((group) => group.stageId));
  return {
    groups,
    landed: groups.reduce((sum, group) => sum + group.ids.length, 0),
    to: targets.size === 1 ? groups[0]!.stageId : null,
  };
}
