// The board settings' writes of stages: names, colours, order, deleting a
// stage with its cards moved to a neighbour, and putting it back.
import type { CatalogDb } from '../db/catalogDb';
import { loadStageOrder, loadStages, placeInStage, stageNameTaken, type Stage } from './board';
import { loadBoardPlaces, restoreBoardPlaces, type BoardPlace } from './boardMoves';

/** Renames a stage to the trimmed name. Rejects with the bridge's error. */
export async function renameStage(db: CatalogDb, id: string, name: string): Promise<'empty' | 'gone' | 'taken' | 'ok'> {
  const trimmed = name.trim();
  if (trimmed === '') return 'empty';
  const stages = await loadStages(db);
  if (!stages.some((stage) => stage.id === id)) return 'gone';
  if (stageNameTaken(stages, trimmed, id)) return 'taken';
  await db.execute('UPDATE wip_stages SET name = ? WHERE id = ?', [trimmed, id]);
  return 'ok';
}

/** Sets a stage's palette colour (0 none); answers whether a row changed. Rejects with the bridge's error. */
export async function setStageColor(db: CatalogDb, id: string, color: number): Promise<boolean> {
  const result = await db.execute('UPDATE wip_stages SET color = ? WHERE id = ? AND color <> ?', [color, id, color]);
  return result.rowsAffected > 0;
}

/**
 * The given stages first (first occurrence), then the others in their order; sort orders 1…n.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function saveStageOrder(db: CatalogDb, ids: readonly string[]): Promise<void> {
  const stages = await loadStages(db);
  const known = new Set(stages.map((stage) => stage.id));
  const first = [...new Set(ids)].filter((id) => known.has(id));
  const order = [...first, ...stages.map((stage) => stage.id).filter((id) => !first.includes(id))];
  for (const [at, id] of order.entries()) await db.execute('UPDATE wip_stages SET sort_order = ? WHERE id = ?', [at + 1, id]);
}

/** How many cards each stage holds. Reads only; rejects with the bridge's error. */
export async function stageCounts(db: CatalogDb, stages: readonly Stage[]): Promise<Map<string, number>> {
  const counts = new Map<string, number>();
  for (const stage of stages) counts.set(stage.id, (await loadStageOrder(db, stage.id, stages)).length);
  return counts;
}

/** What undo needs to put a deleted stage back. */
export interface DeletedStage {
  stage: Stage;
  index: number;
  moved: BoardPlace[];
  to: Stage;
}

/**
 * Moves the stage's cards to the end of the stage before it (the second when
 * the first goes) without stamping them, then deletes the row. Null for an
 * unknown stage or the only one. On an error the cards' places are written
 * back and the error is passed on.
 */
export async function deleteStage(db: CatalogDb, id: string): Promise<DeletedStage | null> {
  const stages = await loadStages(db);
  const index = stages.findIndex((stage) => stage.id === id);
  if (index < 0 || stages.length < 2) return null;
  const to = stages[index === 0 ? 1 : index - 1]!;
  const cards = (await loadStageOrder(db, id, stages)).map((card) => card.id);
  const moved = await loadBoardPlaces(db, cards);
  try {
    await placeInStage(db, cards, to.id, null, { touch: false });
    await db.execute('DELETE FROM wip_stages WHERE id = ?', [id]);
  } catch (error) {
    await restoreBoardPlaces(db, moved);
    throw error;
  }
  return { stage: stages[index]!, index, moved, to };
}

/**
 * Puts a deleted stage back at its index under a free name (its own, else
 * "{name} 2", "{name} 3"…), and its cards where they were; answers the name used.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function restoreStage(db: CatalogDb, deleted: DeletedStage): Promise<string> {
  const others = (await loadStages(db)).filter((stage) => stage.id !== deleted.stage.id);
  let name = deleted.stage.name;
  for (let n = 2; stageNameTaken(others, name); n++) name = `${deleted.stage.name} ${n}`;
  await db.execute('INSERT OR REPLACE INTO wip_stages (id, name, color, sort_order) VALUES (?, ?, ?, ?)', [
    deleted.stage.id,
    name,
    deleted.stage.color,
    deleted.stage.sortOrder,
  ]);
  const order = others.map((stage) => stage.id);
  order.splice(Math.min(deleted.index, order.length), 0, deleted.stage.id);
  await saveStageOrder(db, order);
  await restoreBoardPlaces(db, deleted.moved);
  return name;
}
