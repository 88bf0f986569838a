// What the main window does with an import's result: reload, say what came
// in, and make the whole import one destructive undo step.
import { translate } from '../i18n/translate';
import type { CatalogDb } from '../store/db/catalogDb';
import type { UndoKind } from '../store/undo/undoCommands';
import type { ImportResult } from './importTypes';
import { importSummary, needsUndoStep } from './importSummary';
import { undoImport } from './undoImport';

/** The window-level notice other parts listen to after an import. */
export const IMPORTED_EVENT = 'quillmar:imported';

/** The part of the main window an import's ending needs. */
export interface ImportingWindow {
  db: CatalogDb | null;
  reload(): Promise<void>;
  flash(message: string): void;
  scheduleUndo(message: string, undo: () => Promise<void>, kind: UndoKind): void;
  dispatchEvent(event: Event): boolean;
}

/** Reloads, then tells the result: a toast when nothing is left to undo, else the notice and one undo step. */
export async function afterImport(main: ImportingWindow, result: ImportResult, path: string): Promise<void> {
  await main.reload();
  const summary = importSummary(result);
  if (!needsUndoStep(result)) {
    main.flash(result.failed !== undefined && result.inserted + result.updated === 0 ? translate('Import failed: {error}', { error: result.failed }) : summary);
    return;
  }
  main.dispatchEvent(new CustomEvent(IMPORTED_EVENT, { detail: { path, tracks: result.inserted + result.updated } }));
  main.scheduleUndo(
    summary,
    async () => {
      if (main.db) await undoImport(main.db, result);
      await main.reload();
    },
    'destructive',
  );
}
