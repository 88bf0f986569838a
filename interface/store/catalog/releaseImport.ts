// Writing the releases an import planned, and taking them back out.
import type { ImportedReleasePlan } from './importedReleases';
import type { CatalogDb } from '../db/catalogDb';
import { chunkedInserts, maxBoundValues } from '../db/insertChunked';
import { executeTogether } from '../db/together';
import { chunks, newId, placeholders } from '../db/sql';

const RELEASES_PER_ROUND = 250;

export interface ImportedReleaseLinks {
  createdReleaseIds: string[];
  /** Links the import added to releases that existed before it. */
  releaseLinks: Array<{ releaseId: string; trackId: string }>;
}

/**
 * Creates the planned releases and appends the planned links after each release's tracks, 250 releases a round.
 * `between` (done, total) comes before every round and once at the end; answering false stops before the round.
 * Each round is one transaction; its ids are in the answer before it is sent, so a failure part way leaves `written`
 * complete. Rejects with the bridge's error; the rounds before the failing one stay.
 */
export async function importReleaseLinks(
  db: CatalogDb,
  plan: ImportedReleasePlan,
  written: ImportedReleaseLinks,
  between?: (done: number, total: number) => boolean,
): Promise<void> {
  if (plan.links.length === 0) return;
  const planned = new Map(plan.releases.map((release) => [release.key, release]));
  const byRelease = new Map<string, string[]>();
  for (const link of plan.links) byRelease.set(link.release, [...(byRelease.get(link.release) ?? []), link.trackId]);
  const keys = [...byRelease.keys()];
  for (let done = 0; done < keys.length; done += RELEASES_PER_ROUND) {
    if (between && between(done, keys.length) === false) return;
    const round = keys.slice(done, done + RELEASES_PER_ROUND);
    const ids = new Map(round.map((key) => [key, planned.has(key) ? newId() : key]));
    const created = round.filter((key) => planned.has(key));
    written.createdReleaseIds.push(...created.map((key) => ids.get(key)!));
    const releaseRows = created.map((key) => {
      const release = planned.get(key)!;
      return [ids.get(key)!, release.title, release.kind, release.upc];
    });
    const existing = round.filter((key) => !planned.has(key));
    const tops = new Map<string, number>();
    const present = new Set<string>();
    if (existing.length > 0) {
      const rows = await db.select(
        `SELECT release_id, track_id, position FROM release_tracks WHERE release_id IN (${placeholders(existing.length)})`,
        existing,
      );
      for (const row of rows) {
        const releaseId = String(row.release_id);
        tops.set(releaseId, Math.max(tops.get(releaseId) ?? 0, Number(row.position)));
        present.add(`${releaseId}\u0000${String(row.track_id)}`);
      }
    }
    // A track the release already holds keeps its place, and the undo leaves it there.
    const linkRows = round.flatMap((key) => {
      const releaseId = ids.get(key)!;
      const start = (tops.get(releaseId) ?? 0) + 1;
      return byRelease
        .get(key)!
        .filter((trackId) => !present.has(`${releaseId}\u0000${trackId}`))
        .map((trackId, at) => [releaseId, trackId, start + at]);
    });
    for (const key of existing) {
      for (const trackId of byRelease.get(key)!) {
        if (!present.has(`${key}\u0000${trackId}`)) written.releaseLinks.push({ releaseId: key, trackId });
      }
    }
    // The round's releases, links and stamps commit together, once.
    await executeTogether(db, [
      ...chunkedInserts('INSERT INTO releases (id, title, kind, upc) VALUES', '(?, ?, ?, ?)', 4, releaseRows),
      ...chunkedInserts('INSERT OR IGNORE INTO release_tracks (release_id, track_id, position) VALUES', '(?, ?, ?)', 3, linkRows),
      ...chunks(existing, maxBoundValues).map((run) => ({
        sql: `UPDATE releases SET updated_at = datetime('now') WHERE id IN (${placeholders(run.length)})`,
        values: run,
      })),
    ]);
  }
  between?.(keys.length, keys.length);
}

/**
 * Removes the links an import added to existing releases and deletes the releases it created with their links.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function undoImportReleaseLinks(db: CatalogDb, written: ImportedReleaseLinks): Promise<void> {
  const byRelease = new Map<string, string[]>();
  for (const link of written.releaseLinks) byRelease.set(link.releaseId, [...(byRelease.get(link.releaseId) ?? []), link.trackId]);
  for (const [releaseId, trackIds] of byRelease) {
    for (const run of chunks(trackIds, maxBoundValues - 1)) {
      await db.execute(`DELETE FROM release_tracks WHERE release_id = ? AND track_id IN (${placeholders(run.length)})`, [releaseId, ...run]);
    }
  }
  for (const run of chunks(written.createdReleaseIds, maxBoundValues)) {
    await db.execute(`DELETE FROM release_tracks WHERE release_id IN (${placeholders(run.length)})`, run);
    await db.execute(`DELETE FROM releases WHERE id IN (${placeholders(run.length)})`, run);
  }
}
