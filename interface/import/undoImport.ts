// Taking an import back out, whole, from the record it returned.
import { loadChecks, saveChecks } from '../fields/checks';
import { removeTextField } from '../fields/textFields';
import { removeVocabulary } from '../fields/vocabularies';
import { deleteList } from '../store/catalog/lists';
import { deletePlatform } from '../store/catalog/platforms';
import { undoImportReleaseLinks } from '../store/catalog/releaseImport';
import type { CatalogDb } from '../store/db/catalogDb';
import { maxBoundValues } from '../store/db/insertChunked';
import { chunks, placeholders } from '../store/db/sql';
import { deleteTrackRows } from '../store/tracks/tracks';
import type { ImportResult } from './importTypes';

const TAGS_PER_STATEMENT = 400;

/**
 * Undoes everything in the result: fills, release links, inserted tracks, stages, tags and platforms no
 * track uses any more, created definitions with their values, and the created list when only the import's
 * tracks were in it. Rejects with the bridge's error; the steps before the failing one stay undone.
 */
export async function undoImport(db: CatalogDb, result: ImportResult): Promise<void> {
  for (const fill of result.filled) {
    if (fill.cols.length > 0) {
      await db.execute(`UPDATE tracks SET ${fill.cols.map((name) => `${name} = NULL`).join(', ')} WHERE id = ?`, [fill.trackId]);
    }
    if (fill.stems) await db.execute('UPDATE tracks SET stems = 0 WHERE id = ?', [fill.trackId]);
    if (fill.versions) await db.execute('DELETE FROM track_versions WHERE track_id = ?', [fill.trackId]);
    if (fill.statuses.length > 0) {
      await db.execute(
        `UPDATE track_platform_status SET status = 'not_marked' WHERE track_id = ? AND platform_id IN (${placeholders(fill.statuses.length)})`,
        [fill.trackId, ...fill.statuses],
      );
    }
    if (fill.aliases.length > 0) {
      await db.execute(
        `UPDATE track_platform_status SET name_on_platform = NULL WHERE track_id = ? AND platform_id IN (${placeholders(fill.aliases.length)})`,
        [fill.trackId, ...fill.aliases],
      );
    }
    if (fill.tagIds.length > 0) {
      await db.execute(`DELETE FROM track_tags WHERE track_id = ? AND tag_id IN (${placeholders(fill.tagIds.length)})`, [fill.trackId, ...fill.tagIds]);
    }
    for (const attribute of fill.attrs) {
      await db.execute('DELETE FROM track_attributes WHERE track_id = ? AND list_id = ? AND value = ?', [fill.trackId, attribute.listId, attribute.value]);
    }
  }
  await undoImportReleaseLinks(db, { createdReleaseIds: result.createdReleaseIds, releaseLinks: result.releaseLinks });
  // As many tracks a statement as the bound values allow: each statement commits once, and a delete from
  // the status rows rewrites most pages of their randomly keyed indexes whatever its size.
  for (const run of chunks(result.trackIds, maxBoundValues)) await deleteTrackRows(db, run);
  for (const stageId of result.createdStageIds) {
    await db.execute('DELETE FROM wip_stages WHERE id = ? AND NOT EXISTS (SELECT 1 FROM tracks WHERE wip_stage_id = ?)', [stageId, stageId]);
  }
  for (const run of chunks(result.createdTagIds, TAGS_PER_STATEMENT)) {
    await db.execute(
      `DELETE FROM tags WHERE id IN (${placeholders(run.length)}) AND NOT EXISTS (SELECT 1 FROM track_tags WHERE tag_id = tags.id)`,
      run,
    );
  }
  for (const platformId of result.createdPlatformIds) await deletePlatform(db, platformId);
  const definitionIds = [...result.createdVocabIds, ...result.createdFieldIds, ...result.createdCheckIds];
  for (const id of result.createdVocabIds) removeVocabulary(id);
  for (const id of result.createdFieldIds) removeTextField(id);
  if (result.createdCheckIds.length > 0) {
    const created = new Set(result.createdCheckIds);
    saveChecks(loadChecks().filter((check) => !created.has(check.id)));
  }
  for (const run of chunks(definitionIds, 500)) {
    await db.execute(`DELETE FROM track_attributes WHERE list_id IN (${placeholders(run.length)})`, run);
  }
  if (result.createdListId !== null) {
    // Deleting a list deletes its tracks: a track the user moved into it since stays, and so does the list.
    const [{ n }] = await db.select('SELECT COUNT(*) AS n FROM tracks WHERE list_id = ?', [result.createdListId]);
    if (Number(n) === 0) await deleteList(db, result.createdListId);
  }
}
