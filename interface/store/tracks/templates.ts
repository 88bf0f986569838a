// To-do templates and their items: the lists a track's to-dos are filled from.
import { templateDisplayText } from './defaultBoard';
import type { CatalogDb } from '../db/catalogDb';
import { newId } from '../db/sql';
import { uiLog } from '../../shell/uiLog';

export interface TemplateItem {
  id: string;
  text: string;
  sortOrder: number;
}

export interface TodoTemplate {
  id: string;
  name: string;
  sortOrder: number;
  items: TemplateItem[];
}

const plain = (text: string) => text.trim().toLowerCase();

/** The templates in order with their items. Reads only; rejects with the bridge's error. */
export async function loadTemplates(db: CatalogDb): Promise<TodoTemplate[]> {
  const [templates, items] = await Promise.all([
    db.select('SELECT id, name, sort_order FROM todo_templates ORDER BY sort_order, rowid'),
    db.select('SELECT id, template_id, text, sort_order FROM todo_template_items ORDER BY sort_order, rowid'),
  ]);
  return templates.map((row) => ({
    id: String(row.id),
    name: String(row.name),
    sortOrder: Number(row.sort_order),
    items: items
      .filter((item) => item.template_id === row.id)
      .map((item) => ({ id: String(item.id), text: String(item.text), sortOrder: Number(item.sort_order) })),
  }));
}

/** The trimmed name, or it followed by " 2", " 3"… while another template (shown name, any case) has it. */
export function uniqueTemplateName(name: string, taken: readonly { id: string; name: string }[]): string {
  const trimmed = name.trim();
  const names = new Set(taken.map((template) => plain(templateDisplayText(template.id, template.name))));
  let candidate = trimmed;
  for (let n = 2; names.has(plain(candidate)); n++) candidate = `${trimmed} ${n}`;
  return candidate;
}

/**
 * Adds a template after the last under a unique name with the non-empty trimmed items; answers it.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function createTemplate(db: CatalogDb, name: string, texts: readonly string[]): Promise<TodoTemplate> {
  const templates = await loadTemplates(db);
  const template: TodoTemplate = {
    id: newId(),
    name: uniqueTemplateName(name, templates),
    sortOrder: Math.max(0, ...templates.map((known) => known.sortOrder)) + 1,
    items: [],
  };
  await db.execute('INSERT INTO todo_templates (id, name, sort_order) VALUES (?, ?, ?)', [template.id, template.name, template.sortOrder]);
  for (const text of texts.map((entry) => entry.trim()).filter((entry) => entry !== '')) {
    const item = { id: newId(), text, sortOrder: template.items.length + 1 };
    await db.execute('INSERT INTO todo_template_items (id, template_id, text, sort_order) VALUES (?, ?, ?, ?)', [item.id, template.id, text, item.sortOrder]);
    template.items.push(item);
  }
  return template;
}

/** Renames a template to the trimmed name. Rejects with the bridge's error. */
export async function renameTemplate(db: CatalogDb, id: string, name: string): Promise<'empty' | 'taken' | 'ok' | 'gone'> {
  const trimmed = name.trim();
  if (trimmed === '') return 'empty';
  const templates = await loadTemplates(db);
  if (!templates.some((template) => template.id === id)) return 'gone';
  if (templates.some((template) => template.id !== id && plain(templateDisplayText(template.id, template.name)) === plain(trimmed))) return 'taken';
  await db.execute('UPDATE todo_templates SET name = ? WHERE id = ?', [trimmed, id]);
  return 'ok';
}

/**
 * Deletes a template and sweeps items left without one; answers what undo needs, or null for an unknown id.
 * Rejects with the bridge's error when the template itself could not be deleted.
 */
export async function deleteTemplate(db: CatalogDb, id: string): Promise<{ template: TodoTemplate; index: number } | null> {
  const templates = await loadTemplates(db);
  const index = templates.findIndex((template) => template.id === id);
  if (index < 0) return null;
  await db.execute('DELETE FROM todo_templates WHERE id = ?', [id]);
  try {
    await db.execute('DELETE FROM todo_template_items WHERE template_id NOT IN (SELECT id FROM todo_templates)');
  } catch (error) {
    uiLog('warn', `in progress: sweeping a deleted template's items — ${error instanceof Error ? error.message : String(error)}`);
  }
  return { template: templates[index]!, index };
}

/** The given ids first (first occurrence), then the rest in order; sort orders 1…n. Rejects with the bridge's error. */
async function rewriteOrder(db: CatalogDb, table: 'todo_templates' | 'todo_template_items', current: readonly string[], wanted: readonly string[]): Promise<void> {
  const first = [...new Set(wanted)].filter((id) => current.includes(id));
  const order = [...first, ...current.filter((id) => !first.includes(id))];
  for (const [at, id] of order.entries()) await db.execute(`UPDATE ${table} SET sort_order = ? WHERE id = ?`, [at + 1, id]);
}

/**
 * Puts a deleted template back at its index, with its items, under a free name; answers the name used.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function restoreTemplate(db: CatalogDb, deleted: { template: TodoTemplate; index: number }): Promise<string> {
  const { template, index } = deleted;
  await db.execute('DELETE FROM todo_template_items WHERE template_id = ?', [template.id]);
  await db.execute('DELETE FROM todo_templates WHERE id = ?', [template.id]);
  const others = await loadTemplates(db);
  const name = uniqueTemplateName(template.name, others);
  await db.execute('INSERT INTO todo_templates (id, name, sort_order) VALUES (?, ?, ?)', [template.id, name, template.sortOrder]);
  for (const item of template.items) {
    await db.execute('INSERT OR REPLACE INTO todo_template_items (id, template_id, text, sort_order) VALUES (?, ?, ?, ?)', [item.id, template.id, item.text, item.sortOrder]);
  }
  const order = others.map((known) => known.id);
  order.splice(Math.min(index, order.length), 0, template.id);
  await reorderTemplates(db, order);
  return name;
}

/** Rewrites the templates' order. Rejects with the bridge's error. */
export async function reorderTemplates(db: CatalogDb, ids: readonly string[]): Promise<void> {
  const templates = await loadTemplates(db);
  await rewriteOrder(db, 'todo_templates', templates.map((template) => template.id), ids);
}

/** Adds a trimmed, non-empty item at the end of an existing template; answers its id or null. Rejects with the bridge's error. */
export async function addTemplateItem(db: CatalogDb, templateId: string, text: string): Promise<string | null> {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const template = (await loadTemplates(db)).find((known) => known.id === templateId);
  if (!template) return null;
  const id = newId();
  const sortOrder = Math.max(0, ...template.items.map((item) => item.sortOrder)) + 1;
  await db.execute('INSERT INTO todo_template_items (id, template_id, text, sort_order) VALUES (?, ?, ?, ?)', [id, templateId, trimmed, sortOrder]);
  return id;
}

/** Changes an item's text; an empty text deletes it. Rejects with the bridge's error. */
export async function editTemplateItem(db: CatalogDb, id: string, text: string): Promise<void> {
  const trimmed = text.trim();
  if (trimmed === '') await deleteTemplateItem(db, id);
  else await db.execute('UPDATE todo_template_items SET text = ? WHERE id = ?', [trimmed, id]);
}

/** Rejects with the bridge's error. */
export async function deleteTemplateItem(db: CatalogDb, id: string): Promise<void> {
  await db.execute('DELETE FROM todo_template_items WHERE id = ?', [id]);
}

/** Rewrites a template's item order. Rejects with the bridge's error. */
export async function reorderTemplateItems(db: CatalogDb, templateId: string, ids: readonly string[]): Promise<void> {
  const template = (await loadTemplates(db)).find((known) => known.id === templateId);
  if (template) await rewriteOrder(db, 'todo_template_items', template.items.map((item) => item.id), ids);
}

/** Which of a template's texts a to-do list lacks (trimmed, any case, each once), and how many distinct ones it has already. */
export function templateAddPlan(existing: readonly string[], templateTexts: readonly string[]): { add: string[]; skipped: number } {
  const onList = new Set(existing.map(plain));
  const seen = new Set<string>();
  const add: string[] = [];
  let skipped = 0;
  for (const text of templateTexts) {
    const key = plain(text);
    if (key === '' || seen.has(key)) continue;
    seen.add(key);
    if (onList.has(key)) skipped += 1;
    else add.push(text.trim());
  }
  return { add, skipped };
}
