// The work sections' edits, each one save step of the card (one undo step).
import type { CardEditor } from '../../card/cardEdit';
import { translate } from '../../i18n/translate';
import type { CatalogDb } from '../../store/db/catalogDb';
import { createTemplate, templateAddPlan, type TodoTemplate } from '../../store/tracks/templates';
import {
  addFixNote,
  addTodo,
  deleteFixNote,
  deleteTodo,
  editTodo,
  reorderTodos,
  setTodoDone,
  updateFixNote,
  type FixNote,
  type TodoItem,
} from '../../store/tracks/work';
import { templateDisplayText } from '../../store/tracks/defaultBoard';
import { templateAppliedText } from './workTexts';

export interface WorkActions {
  addTodo(text: string): Promise<boolean>;
  editTodo(todo: TodoItem, text: string): Promise<boolean>;
  setTodoDone(todo: TodoItem, done: boolean): Promise<boolean>;
  deleteTodo(todo: TodoItem): Promise<boolean>;
  reorderTodos(ids: readonly string[]): Promise<boolean>;
  applyTemplate(template: TodoTemplate): Promise<boolean>;
  saveTemplate(name: string, texts: readonly string[]): Promise<boolean>;
  editTemplates(): void;
  addFix(seconds: number, text: string): Promise<boolean>;
  changeFix(fix: FixNote, change: { atSec?: number; text?: string }): Promise<boolean>;
  setFixDone(fix: FixNote, done: boolean): Promise<boolean>;
  deleteFix(fix: FixNote): Promise<boolean>;
}

export interface WorkActionDeps {
  editor: CardEditor;
  db: CatalogDb;
  trackId: string;
  /** The track's to-do texts now, for a template's plan. */
  todoTexts(): readonly string[];
  toast(text: string): void;
  reloadTemplates(): void;
  editTemplates(): void;
}

export function createWorkActions({ editor, db, trackId, todoTexts, toast, reloadTemplates, editTemplates }: WorkActionDeps): WorkActions {
  const todo = (action: string, write: () => Promise<unknown>) => editor.run({ what: 'to-do', action, write: async () => void (await write()) });
  const fix = (action: string, write: () => Promise<unknown>) => editor.run({ what: 'fix note', action, write: async () => void (await write()) });
  return {
    addTodo: (text) => todo(translate('Added a to-do item'), () => addTodo(db, trackId, text)),
    editTodo: (item, text) =>
      todo(text.trim() === '' ? translate('Deleted a to-do item') : translate('Changed a to-do item'), () => editTodo(db, item.id, text)),
    setTodoDone: (item, done) => todo(done ? translate('Ticked a to-do item') : translate('Unticked a to-do item'), () => setTodoDone(db, item.id, done)),
    deleteTodo: (item) => todo(translate('Deleted a to-do item'), () => deleteTodo(db, item.id)),
    reorderTodos: (ids) => todo(translate('Reordered the to-do list'), () => reorderTodos(db, trackId, ids)),
    async applyTemplate(template) {
      const name = templateDisplayText(template.id, template.name);
      const plan = templateAddPlan(
        todoTexts(),
        template.items.map((item) => item.text),
      );
      if (plan.add.length === 0) {
        toast(templateAppliedText(name, 0, plan.skipped));
        return true;
      }
      const saved = await todo(translate('Added “{name}”', { name }), async () => {
        for (const text of plan.add) await addTodo(db, trackId, text);
      });
      if (saved) toast(templateAppliedText(name, plan.add.length, plan.skipped));
      return saved;
    },
    async saveTemplate(name, texts) {
      let used = '';
      const saved = await editor.run({
        what: 'template',
        action: translate('Save as template'),
        write: async () => {
          used = (await createTemplate(db, name, texts)).name;
        },
      });
      if (saved) {
        toast(translate('Saved the template “{name}”.', { name: used }));
        reloadTemplates();
      }
      return saved;
    },
    editTemplates,
    addFix: (seconds, text) => fix(translate('Added a fix note'), () => addFixNote(db, trackId, seconds, text)),
    changeFix: (note, change) =>
      fix(change.text !== undefined && change.text.trim() === '' ? translate('Deleted a fix note') : translate('Changed a fix note'), () =>
        updateFixNote(db, note.id, change),
      ),
    setFixDone: (note, done) => fix(done ? translate('Marked a fix done') : translate('Marked a fix not done'), () => updateFixNote(db, note.id, { done })),
    deleteFix: (note) => fix(translate('Deleted a fix note'), () => deleteFixNote(db, note.id)),
  };
}
