// The board's starting set, written once per catalogue: default stages when
// there are none, default templates once, and keys for cards without one.
import type { BoardDefaults } from './defaultBoard';
import { writeStored } from '../../shell/storage';
import type { CatalogDb } from '../db/catalogDb';
import { newId } from '../db/sql';
import { loadStageOrder, loadStages } from './board';

const SEEDED_KEY = 'pq.wipSeeded';

/**
 * Gives the cards without a key keys after their stage's highest, in their
 * order, one statement a stage; answers whether any was written. Rejects with
 * the bridge's error; the stages placed before the failing one stay placed.
 */
export async function placeUnsortedCards(db: CatalogDb): Promise<boolean> {
  const stages = await loadStages(db);
  let placed = false;
  for (const stage of stages) {
    const order = await loadStageOrder(db, stage.id, stages);
    const unsorted = order.filter((card) => card.sort === null).map((card) => card.id);
    if (unsorted.length === 0) continue;
    const highest = Math.max(0, ...order.map((card) => card.sort ?? 0));
    // A statement a card kept the start writing for seconds on a large board.
    await db.execute('UPDATE tracks SET wip_sort = ? + placed.key + 1 FROM json_each(?) AS placed WHERE tracks.id = placed.value', [
      highest,
      JSON.stringify(unsorted),
    ]);
    placed = true;
  }
  return placed;
}

async function seed(db: CatalogDb, defaults: BoardDefaults): Promise<{ stages: boolean; templates: boolean; placed: boolean }> {
  const written = { stages: false, templates: false, placed: false };
  if ((await loadStages(db)).length === 0 && defaults.stages.length > 0) {
    // One statement: a window closed or reloaded half way must not leave a
    // board of some stages, which no later start would complete.
    await db.execute(
      `INSERT INTO wip_stages (id, name, color, sort_order) VALUES ${defaults.stages.map(() => '(?, ?, ?, ?)').join(', ')}`,
      defaults.stages.flatMap((stage, at) => [newId(), stage.name, stage.color, at + 1]),
    );
    written.stages = true;
  }
  const marker = await db.select('SELECT value FROM app_state WHERE key = ?', [SEEDED_KEY]);
  if (marker.length === 0) {
    for (const [at, template] of defaults.templates.entries()) {
      await db.execute('INSERT OR IGNORE INTO todo_templates (id, name, sort_order) VALUES (?, ?, ?)', [template.id, template.name, at + 1]);
      for (const [position, item] of template.items.entries()) {
        await db.execute('INSERT OR IGNORE INTO todo_template_items (id, template_id, text, sort_order) VALUES (?, ?, ?, ?)', [
          item.id,
          template.id,
          item.text,
          position + 1,
        ]);
      }
    }
    await db.execute(
      "INSERT INTO app_state (key, value, updated_at) VALUES (?, '1', datetime('now')) " +
        'ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at',
      [SEEDED_KEY],
    );
    writeStored(SEEDED_KEY, '1');
    written.templates = true;
  }
  written.placed = await placeUnsortedCards(db);
  return written;
}

const running = new WeakMap<CatalogDb, Promise<unknown>>();

/**
 * Seeds what is missing; calls on one connection queue behind each other.
 * Answers which of the three steps wrote something. Rejects with the
 * bridge's error; the stages are written whole or not at all, and what the
 * steps before the failing one wrote stays.
 */
export function seedBoardOnce(db: CatalogDb, defaults: BoardDefaults): Promise<{ stages: boolean; templates: boolean; placed: boolean }> {
  const previous = running.get(db) ?? Promise.resolve();
  const next = previous.catch(() => undefined).then(() => seed(db, defaults));
  running.set(db, next);
  return next;
}

