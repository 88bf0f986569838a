// List changes the sidebar makes: archiving and the order of the lists.
// Memory changes first; a failed write puts it back and says so.
import { translate } from '../i18n';
import { saveListOrder, setListArchived } from '../store/catalog/lists';
import type { CatalogList } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';

/** The lists with the dragged one moved to the place of the one it was dropped on; sort orders renumbered 1, 2, 3 … */
export function movedList(lists: readonly CatalogList[], draggedId: string, ontoId: string): CatalogList[] | null {
  const ordered = [...lists].sort((a, b) => a.sortOrder - b.sortOrder);
  const from = ordered.findIndex((list) => list.id === draggedId);
  const to = ordered.findIndex((list) => list.id === ontoId);
  if (from < 0 || to < 0 || from === to) return null;
  const [dragged] = ordered.splice(from, 1);
  ordered.splice(to, 0, dragged);
  return ordered.map((list, at) => ({ ...list, sortOrder: at + 1 }));
}

export interface ListChangeWindow {
  db: CatalogDb | null;
  lists(): CatalogList[];
  setLists(lists: CatalogList[]): void;
  flash(message: string): void;
}

/** Writes the change after showing it; on failure the lists as they were come back. */
async function shownThenWritten(window: ListChangeWindow, next: CatalogList[], write: (db: CatalogDb) => Promise<void>, failure: (error: string) => string) {
  const before = window.lists();
  if (!window.db) return;
  window.setLists(next);
  try {
    await write(window.db);
  } catch (error) {
    window.setLists(before);
    window.flash(failure(String(error)));
  }
}

export function archiveList(window: ListChangeWindow, listId: string, archived: boolean): Promise<void> {
  const next = window.lists().map((list) => (list.id === listId ? { ...list, archived } : list));
  return shownThenWritten(window, next, (db) => setListArchived(db, listId, archived), (error) =>
    translate('Couldn’t change that list — {error}', { error }),
  );
}

export function reorderLists(window: ListChangeWindow, draggedId: string, ontoId: string): Promise<void> {
  const next = movedList(window.lists(), draggedId, ontoId);
  if (!next) return Promise.resolve();
  return shownThenWritten(
    window,
    next,
    (db) => saveListOrder(db, next.map((list) => list.id)),
    (error) => translate('Couldn’t save the order of the lists — {error}', { error }),
  );
}
