// What the import window reads of the catalogue once, when it opens: the
// mapping's view of it and the titles, numbers and releases to match against.
import { loadChecks } from '../fields/checks';
import { loadTextFields } from '../fields/textFields';
import { loadVocabularies } from '../fields/vocabularies';
import type { KnownRelease } from '../store/catalog/importedReleases';
import { loadAllPlatforms } from '../store/catalog/catalogReads';
import type { CatalogDb } from '../store/db/catalogDb';
import { loadStages } from '../store/tracks/board';
import type { MapContext } from './targets';

export interface ImportCatalog {
  mapContext: MapContext;
  /** Trimmed, lower-cased titles of every track. */
  existingTitles: Set<string>;
  /** Trimmed, lower-cased catalogue numbers that are not empty. */
  existingNumbers: Set<string>;
  existingReleases: KnownRelease[];
}

const folded = (value: unknown) => String(value ?? '').trim().toLowerCase();

/** Reads only; hidden platforms included. Rejects with the bridge's error. */
export async function loadImportCatalog(db: CatalogDb): Promise<ImportCatalog> {
  const [platforms, stages, tracks, releases] = await Promise.all([
    loadAllPlatforms(db),
    loadStages(db),
    db.select('SELECT title, catalog_no FROM tracks'),
    db.select('SELECT id, title, upc FROM releases'),
  ]);
  const named = (definitions: ReadonlyArray<{ id: string; name: string }>) => definitions.map(({ id, name }) => ({ id, name }));
  return {
    mapContext: {
      platforms: platforms.map(({ id, name, code }) => ({ id, name, code })),
      vocabLists: named(loadVocabularies()),
      textFields: named(loadTextFields()),
      checks: named(loadChecks()),
      stageNames: stages.map((stage) => stage.name),
    },
    existingTitles: new Set(tracks.map((row) => folded(row.title))),
    existingNumbers: new Set(tracks.map((row) => folded(row.catalog_no)).filter((number) => number !== '')),
    existingReleases: releases.map((row) => ({ id: String(row.id), title: String(row.title), upc: row.upc == null ? null : String(row.upc) })),
  };
}
