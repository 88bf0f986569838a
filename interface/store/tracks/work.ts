// A track's work lists: to-do items and fix notes pinned to a time.
// Every write stamps the track's last own edit.
import type { CatalogDb } from '../db/catalogDb';
import { newId } from '../db/sql';
import { templateAddPlan, type TodoTemplate } from './templates';
import { touchTracks } from './touched';

export interface TodoItem {
  id: string;
  trackId: string;
  text: string;
  done: boolean;
  sortOrder: number;
}

export interface FixNote {
  id: string;
  trackId: string;
  atSec: number;
  text: string;
  done: boolean;
  createdAt: string;
}

export interface TrackWork {
  todos: TodoItem[];
  fixes: FixNote[];
}

/** One line: every line break with the spaces around it becomes one space; trimmed. */
export function oneLine(text: string): string {
  return text.replace(/\s*[\r\n]+\s*/g, ' ').trim();
}

/** The track's to-dos and fix notes in their order. Reads only; rejects with the bridge's error. */
export async function loadTrackWork(db: CatalogDb, trackId: string): Promise<TrackWork> {
  const [todos, fixes] = await Promise.all([
    db.select('SELECT id, text, done, sort_order FROM track_todos WHERE track_id = ? ORDER BY sort_order, rowid', [trackId]),
    db.select('SELECT id, at_sec, text, done, created_at FROM track_fixes WHERE track_id = ? ORDER BY at_sec, created_at, rowid', [trackId]),
  ]);
  return {
    todos: todos.map((row) => ({ id: String(row.id), trackId, text: String(row.text), done: Number(row.done) === 1, sortOrder: Number(row.sort_order) })),
    fixes: fixes.map((row) => ({
      id: String(row.id),
      trackId,
      atSec: Number(row.at_sec),
      text: String(row.text),
      done: Number(row.done) === 1,
      createdAt: String(row.created_at),
    })),
  };
}

/** Adds the trimmed one-line text at the end of the list; answers its id, or null for an empty text. Rejects with the bridge's error. */
export async function addTodo(db: CatalogDb, trackId: string, text: string): Promise<string | null> {
  const line = oneLine(text);
  if (line === '') return null;
  const id = newId();
  await db.execute(
    'INSERT INTO track_todos (id, track_id, text, done, sort_order) VALUES (?, ?, ?, 0, (SELECT COALESCE(MAX(sort_order), 0) + 1 FROM track_todos WHERE track_id = ?))',
    [id, trackId, line, trackId],
  );
  await touchTracks(db, [trackId]);
  return id;
}

async function trackOfTodo(db: CatalogDb, id: string): Promise<string | null> {
  const [row] = await db.select('SELECT track_id FROM track_todos WHERE id = ?', [id]);
  return row ? String(row.track_id) : null;
}

async function trackOfFix(db: CatalogDb, id: string): Promise<string | null> {
  const [row] = await db.select('SELECT track_id FROM track_fixes WHERE id = ?', [id]);
  return row ? String(row.track_id) : null;
}

/** Changes an item's text to one trimmed line; an empty text deletes it. Rejects with the bridge's error. */
export async function editTodo(db: CatalogDb, id: string, text: string): Promise<void> {
  const line = oneLine(text);
  if (line === '') return deleteTodo(db, id);
  const trackId = await trackOfTodo(db, id);
  if (!trackId) return;
  await db.execute('UPDATE track_todos SET text = ? WHERE id = ?', [line, id]);
  await touchTracks(db, [trackId]);
}

/** Rejects with the bridge's error. */
export async function setTodoDone(db: CatalogDb, id: string, done: boolean): Promise<void> {
  const trackId = await trackOfTodo(db, id);
  if (!trackId) return;
  await db.execute('UPDATE track_todos SET done = ? WHERE id = ?', [done ? 1 : 0, id]);
  await touchTracks(db, [trackId]);
}

/** Rejects with the bridge's error. */
export async function deleteTodo(db: CatalogDb, id: string): Promise<void> {
  const trackId = await trackOfTodo(db, id);
  if (!trackId) return;
  await db.execute('DELETE FROM track_todos WHERE id = ?', [id]);
  await touchTracks(db, [trackId]);
}

/** The given ids of the track first (first occurrence), then its others in order; one UPDATE writes 1…n. Rejects with the bridge's error. */
export async function reorderTodos(db: CatalogDb, trackId: string, ids: readonly string[]): Promise<void> {
  const current = (await loadTrackWork(db, trackId)).todos.map((todo) => todo.id);
  if (current.length === 0) return;
  const first = [...new Set(ids)].filter((id) => current.includes(id));
  const order = [...first, ...current.filter((id) => !first.includes(id))];
  const cases = order.map(() => 'WHEN ? THEN ?').join(' ');
  await db.execute(`UPDATE track_todos SET sort_order = CASE id ${cases} END WHERE track_id = ?`, [
    ...order.flatMap((id, at) => [id, at + 1]),
    trackId,
  ]);
  await touchTracks(db, [trackId]);
}

/** Adds the template's missing texts at the end, one by one; answers how many were added and skipped. Rejects with the bridge's error. */
export async function applyTemplate(db: CatalogDb, trackId: string, template: TodoTemplate): Promise<{ added: number; skipped: number }> {
  const existing = (await loadTrackWork(db, trackId)).todos.map((todo) => todo.text);
  const plan = templateAddPlan(
    existing,
    template.items.map((item) => item.text),
  );
  for (const text of plan.add) await addTodo(db, trackId, text);
  return { added: plan.add.length, skipped: plan.skipped };
}

/** Adds a note at the floored time; answers its id, or null for an empty text or a negative or unreadable time. Rejects with the bridge's error. */
export async function addFixNote(db: CatalogDb, trackId: string, seconds: number, text: string): Promise<string | null> {
  const trimmed = text.trim();
  if (trimmed === '' || !Number.isFinite(seconds) || seconds < 0) return null;
  const id = newId();
  await db.execute('INSERT INTO track_fixes (id, track_id, at_sec, text, done) VALUES (?, ?, ?, ?, 0)', [id, trackId, Math.floor(seconds), trimmed]);
  await touchTracks(db, [trackId]);
  return id;
}

/** Changes any of time, text and done; an empty text deletes the note. Rejects with the bridge's error. */
export async function updateFixNote(db: CatalogDb, id: string, change: { atSec?: number; text?: string; done?: boolean }): Promise<void> {
  if (change.text !== undefined && change.text.trim() === '') return deleteFixNote(db, id);
  const trackId = await trackOfFix(db, id);
  if (!trackId) return;
  const sets: string[] = [];
  const values: Array<string | number> = [];
  if (change.atSec !== undefined && Number.isFinite(change.atSec) && change.atSec >= 0) {
    sets.push('at_sec = ?');
    values.push(Math.floor(change.atSec));
  }
  if (change.text !== undefined) {
    sets.push('text = ?');
    values.push(change.text.trim());
  }
  if (change.done !== undefined) {
    sets.push('done = ?');
    values.push(change.done ? 1 : 0);
  }
  if (sets.length === 0) return;
  await db.execute(`UPDATE track_fixes SET ${sets.join(', ')} WHERE id = ?`, [...values, id]);
  await touchTracks(db, [trackId]);
}

/** Rejects with the bridge's error. */
export async function deleteFixNote(db: CatalogDb, id: string): Promise<void> {
  const trackId = await trackOfFix(db, id);
  if (!trackId) return;
  await db.execute('DELETE FROM track_fixes WHERE id = ?', [id]);
  await touchTracks(db, [trackId]);
}
