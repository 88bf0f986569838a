// The In progress board's stages and the placing of cards into a stage.
import type { CatalogDb } from '../db/catalogDb';
import { stageDisplayName } from './stageNames';
import { newId, numberOrNull, placeholders } from '../db/sql';

export interface Stage {
  id: string;
  name: string;
  color: number;
  sortOrder: number;
}

/** The board's stages in their order. Reads only; rejects with the bridge's error. */
export async function loadStages(db: CatalogDb): Promise<Stage[]> {
  const rows = await db.select('SELECT id, name, color, sort_order FROM wip_stages ORDER BY sort_order, rowid');
  return rows.map((row) => ({
    id: String(row.id),
    name: String(row.name),
    color: Number(row.color),
    sortOrder: Number(row.sort_order),
  }));
}

/** The stage a card belongs to: its own when it exists, else the first. */
export function validStageId(stageId: string | null, stages: readonly Stage[]): string | null {
  return stages.some((stage) => stage.id === stageId) ? stageId : (stages[0]?.id ?? null);
}

/** `n` keys between two neighbours, or null when they are too close (the stage needs renumbering). */
export function keysBetween(previous: number | null, next: number | null, n: number): number[] | null {
  if (next === null) return Array.from({ length: n }, (_, k) => (previous ?? 0) + k + 1);
  if (previous === null) return Array.from({ length: n }, (_, k) => next - n + k);
  const gap = (next - previous) / (n + 1);
  if (gap < 1e-6) return null;
  return Array.from({ length: n }, (_, k) => previous + gap * (k + 1));
}

const CARD_ORDER = 'ORDER BY wip_sort IS NULL, wip_sort, added_at DESC, rowid DESC';

/** The members of a stage in SQL with their bound values. */
function membersOf(stageId: string, stages: readonly Stage[]): [string, string[]] {
  if (stages[0]?.id !== stageId) return ["stage = 'in_progress' AND wip_stage_id = ?", [stageId]];
  const ids = stages.map((stage) => stage.id);
  return [
    `stage = 'in_progress' AND (wip_stage_id = ? OR wip_stage_id IS NULL OR wip_stage_id NOT IN (${placeholders(ids.length)}))`,
    [stageId, ...ids],
  ];
}

/** The cards of a stage in store order. Reads only; rejects with the bridge's error. */
export async function loadStageOrder(
  db: CatalogDb,
  stageId: string,
  stages: readonly Stage[],
): Promise<Array<{ id: string; sort: number | null }>> {
  const [where, values] = membersOf(stageId, stages);
  const rows = await db.select(`SELECT id, wip_sort FROM tracks WHERE ${where} ${CARD_ORDER}`, values);
  return rows.map((row) => ({ id: String(row.id), sort: numberOrNull(row.wip_sort) }));
}

/**
 * Keys 1, 2, 3 … in the stage's current order.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function renumberStage(db: CatalogDb, stageId: string, stages: readonly Stage[]): Promise<void> {
  const order = await loadStageOrder(db, stageId, stages);
  for (const [at, card] of order.entries()) {
    await db.execute('UPDATE tracks SET wip_sort = ? WHERE id = ?', [at + 1, card.id]);
  }
}

/**
 * Places the cards `ids` into a stage before `beforeId` (at the end without
 * one), in their current board order, stamping touched_at of cards that come
 * from another stage when `touch` is on. Gives up without writing after
 * three tries. Rejects with the bridge's error.
 */
export async function placeInStage(
  db: CatalogDb,
  ids: readonly string[],
  stageId: string,
  beforeId: string | null,
  { touch = true }: { touch?: boolean } = {},
): Promise<void> {
  const stages = await loadStages(db);
  const stageIndex = stages.findIndex((stage) => stage.id === stageId);
  if (stageIndex < 0 || ids.length === 0) return;
  const rows = await db.select(
    `SELECT id, wip_stage_id FROM tracks WHERE id IN (${placeholders(ids.length)}) ${CARD_ORDER}`,
    [...ids],
  );
  const position = (id: string | null) => stages.findIndex((stage) => stage.id === validStageId(id, stages));
  const moving = rows
    .map((row) => ({ id: String(row.id), from: validStageId(row.wip_stage_id as string | null, stages) }))
    .sort((a, b) => position(a.from) - position(b.from));
  if (moving.length === 0) return;
  const movingIds = new Set(moving.map((card) => card.id));

  for (let attempt = 0; attempt < 3; attempt++) {
    const order = await loadStageOrder(db, stageId, stages);
    const others = order.filter((card) => !movingIds.has(card.id));
    if (others.some((card) => card.sort === null)) {
      await renumberStage(db, stageId, stages);
      continue;
    }
    const beforeAt = beforeId === null ? -1 : order.findIndex((card) => card.id === beforeId);
    const landing = beforeAt < 0 ? undefined : order.slice(beforeAt).find((card) => !movingIds.has(card.id));
    const landingAt = landing ? others.indexOf(landing) : others.length;
    const keys = keysBetween(others[landingAt - 1]?.sort ?? null, landing?.sort ?? null, moving.length);
    if (!keys) {
      await renumberStage(db, stageId, stages);
      continue;
    }
    for (const [at, card] of moving.entries()) {
      const stamp = touch && card.from !== stageId ? ", touched_at = datetime('now')" : '';
      await db.execute(`UPDATE tracks SET wip_stage_id = ?, wip_sort = ?${stamp} WHERE id = ?`, [stageId, keys[at], card.id]);
    }
    return;
  }
}

const plainName = (name: string) => name.trim().toLowerCase();

/**
 * Whether another stage than `exceptId` already carries the name, stored or
 * shown: a default name typed in either language counts as that default.
 */
export function stageNameTaken(stages: readonly Stage[], name: string, exceptId: string | null = null): boolean {
  const typed = [plainName(name), plainName(stageDisplayName(name))];
  return stages.some(
    (stage) => stage.id !== exceptId && [plainName(stage.name), plainName(stageDisplayName(stage.name))].some((known) => typed.includes(known)),
  );
}

/**
 * Adds a stage at the end of the board (colour none): "empty" for a blank name, "taken" when a stage
 * already has that display name (any case). Rejects with the bridge's error.
 */
export async function addStage(db: CatalogDb, name: string): Promise<Stage | 'empty' | 'taken'> {
  const trimmed = name.trim();
  if (trimmed === '') return 'empty';
  const stages = await loadStages(db);
  if (stageNameTaken(stages, trimmed)) return 'taken';
  const stage: Stage = {
    id: newId(),
    name: trimmed,
    color: 0,
    sortOrder: Math.max(0, ...stages.map((known) => known.sortOrder)) + 1,
  };
  await db.execute('INSERT INTO wip_stages (id, name, color, sort_order) VALUES (?, ?, ?, ?)', [stage.id, stage.name, 0, stage.sortOrder]);
  return stage;
}
