// The lists every card offers (picker values, tag names, the tag graph), read
// and indexed once per catalogue version: a pick of another track in the same
// catalogue reuses them instead of reading every tag link again.
import type { CatalogDb } from '../store/db/catalogDb';
import { loadAttributeValues } from '../store/tracks/attributes';
import { loadAllTrackTags, loadTagNames } from '../store/tracks/tags';
import { loadFieldValueLists, type TrackCategories } from '../store/tracks/tracks';
import { buildTagGraph, type TagGraph } from './tagSuggestions';

/** The library lists the pickers and the tag line offer, read together. */
export interface CardLibrary {
  fieldValues: Record<keyof TrackCategories, string[]>;
  attributeValues: Record<string, string[]>;
  tagNames: string[];
  graph: TagGraph;
}

/** Reads the lists afresh. Reads only; rejects with the bridge's first error. */
async function readLibrary(db: CatalogDb): Promise<CardLibrary> {
  const [fieldValues, attributeValues, tagNames, links] = await Promise.all([
    loadFieldValueLists(db),
    loadAttributeValues(db),
    loadTagNames(db),
    loadAllTrackTags(db),
  ]);
  return { fieldValues, attributeValues, tagNames, graph: buildTagGraph(links) };
}

const kept = new WeakMap<CatalogDb, { version: number; library: Promise<CardLibrary> }>();

/**
 * The lists of `db` at catalogue `version`: read once per version and shared
 * by every pick; without a version, read afresh each time. A failed read is
 * not kept, so the next call tries again; rejects with the bridge's error.
 */
export function cardLibrary(db: CatalogDb, version?: number): Promise<CardLibrary> {
  if (version === undefined) return readLibrary(db);
  const found = kept.get(db);
  if (found && found.version === version) return found.library;
  const library = readLibrary(db);
  kept.set(db, { version, library });
  library.catch(() => {
    if (kept.get(db)?.library === library) kept.delete(db);
  });
  return library;
}
