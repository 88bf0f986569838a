// Saving the list editor: a new list is created once; a retry after its
// platforms failed edits the list already made.
import { createList, renameList, setListColor, setListPlatforms } from '../store/catalog/lists';
import type { CatalogDb } from '../store/db/catalogDb';

export interface ListEdits {
  name: string;
  color: string | null;
  /** In shown order. */
  platformIds: readonly string[];
}

/**
 * Creates the list when `saved.id` is null (and keeps its id there at once),
 * else renames and recolours it; then sets its platforms. Answers the id.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function saveList(db: CatalogDb, saved: { id: string | null }, edits: ListEdits): Promise<string> {
  const name = edits.name.trim();
  let id = saved.id;
  if (id === null) {
    id = await createList(db, name, edits.color);
    saved.id = id;
  } else {
    await renameList(db, id, name);
    await setListColor(db, id, edits.color);
  }
  await setListPlatforms(db, id, edits.platformIds);
  return id;
}
