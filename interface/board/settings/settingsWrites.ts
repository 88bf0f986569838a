// The board settings' writes: each through the window's write queue, a
// failure re-read and told, deletions undoable from the window's undo stack.
import { translate } from '../../i18n';
import { uiLog } from '../../shell/uiLog';
import type { CatalogDb } from '../../store/db/catalogDb';
import { loadStageOrder, loadStages, type Stage } from '../../store/tracks/board';
import { deleteStage, renameStage, restoreStage, saveStageOrder, setStageColor } from '../../store/tracks/stages';
import { deleteTemplate, restoreTemplate, type TodoTemplate } from '../../store/tracks/templates';
import type { UndoCommands } from '../../store/undo/undoCommands';
import type { WriteQueue } from '../../store/undo/writeQueue';
import { stageDisplayName } from '../../store/tracks/stageNames';
import { templateDisplayText } from '../../store/tracks/defaultBoard';

export interface SettingsWindow {
  db: CatalogDb;
  queue: WriteQueue;
  /** The catalogue changed: the window re-reads it. */
  changed(): void;
  /** The section re-reads its own lists. */
  reread(): void;
  toast(message: string): void;
  scheduleUndo: UndoCommands['scheduleUndo'];
}

export type SettingsWrites = ReturnType<typeof settingsWrites>;

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function settingsWrites(window: SettingsWindow) {
  const { db, queue } = window;

  /** Runs a write in the queue; a failure re-reads, is told and answers undefined. */
  async function run<T>(write: (db: CatalogDb) => Promise<T>): Promise<T | undefined> {
    try {
      const answer = await queue.run(() => write(db));
      window.reread();
      window.changed();
      return answer;
    } catch (error) {
      uiLog('warn', `in progress settings: write failed — ${errorText(error)}`);
      window.toast(translate('Couldn’t save — {error}', { error: errorText(error) }));
      window.reread();
      return undefined;
    }
  }

  /** An undo or redo action (already inside the queue): re-reads after it, and passes a failure to the undo stack. */
  const step = (action: () => Promise<unknown>) => async () => {
    try {
      await action();
    } finally {
      window.reread();
      window.changed();
    }
  };

  async function removeStage(stage: Stage): Promise<void> {
    const deleted = await run((handle) => deleteStage(handle, stage.id));
    if (!deleted) return;
    const name = stageDisplayName(stage.name);
    let back = name;
    window.scheduleUndo(
      translate('Deleted the stage “{name}”', { name }),
      step(async () => {
        back = stageDisplayName(await restoreStage(db, deleted));
      }),
      'destructive',
      {
        redo: step(() => deleteStage(db, stage.id)),
        undoText: () =>
          back === name
            ? translate('Undone: {what}.', { what: translate('Deleted the stage “{name}”', { name }) })
            : translate('Undone: the stage “{name}” is back as “{back}”.', { name, back }),
      },
    );
  }

  async function removeTemplate(template: TodoTemplate): Promise<void> {
    const deleted = await run((handle) => deleteTemplate(handle, template.id));
    if (!deleted) return;
    const name = templateDisplayText(template.id, template.name);
    let back = name;
    window.scheduleUndo(
      translate('Deleted the template “{name}”', { name }),
      step(async () => {
        back = await restoreTemplate(db, deleted);
      }),
      'routine',
      {
        redo: step(() => deleteTemplate(db, template.id)),
        undoText: () =>
          back === name
            ? translate('Undone: {what}.', { what: translate('Deleted the template “{name}”', { name }) })
            : translate('Undone: the template “{name}” is back as “{back}”.', { name, back }),
      },
    );
  }

  return {
    run,
    renameStage: async (id: string, name: string) => (await run((handle) => renameStage(handle, id, name))) ?? 'gone',
    setStageColor: (id: string, color: number) => run((handle) => setStageColor(handle, id, color)),
    saveStageOrder: (ids: readonly string[]) => run((handle) => saveStageOrder(handle, ids)),
    deleteStage: removeStage,
    deleteTemplate: removeTemplate,
    /** The stage's cards now, read again before a delete. */
    currentCount: async (stageId: string) => {
      const stages = await loadStages(db);
      return (await loadStageOrder(db, stageId, stages)).length;
    },
  };
}
