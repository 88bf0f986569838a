// Removing platforms and groups with undo steps that put them back whole,
// their releases pointed at them again.
import { translate, translatePlural } from '../../i18n/translate';
import type { CatalogDb } from '../../store/db/catalogDb';
import { deletePlatform, deletePlatformGroup, releasesOfPlatforms, repointReleases } from '../../store/catalog/platforms';
import { restoreSnapshotRows, snapshotPlatform, snapshotPlatformGroup, type RowSnapshot } from '../../store/undo/snapshots';

export interface Removal {
  message: string;
  undo(): Promise<void>;
  redo(): Promise<void>;
}

async function putBack(db: CatalogDb, snapshot: RowSnapshot, links: Awaited<ReturnType<typeof releasesOfPlatforms>>): Promise<void> {
  await restoreSnapshotRows(db, snapshot);
  await repointReleases(db, links);
}

/**
 * Snapshots the platform and the releases that name it, then deletes it.
 * Answers the undo step's message and its undo and redo. Rejects with the
 * bridge's error before anything is deleted when the snapshot fails.
 */
export async function removePlatform(db: CatalogDb, id: string, name: string): Promise<Removal> {
  const snapshot = await snapshotPlatform(db, id);
  const links = await releasesOfPlatforms(db, [id]);
  await deletePlatform(db, id);
  const n = links.length;
  return {
    message:
      n === 0
        ? translate('Removed “{name}”. Its statuses went with it.', { name })
        : translate('Removed “{name}”. Its statuses went with it, and {n} {releases} lost “Released by”.', {
            name,
            n,
            releases: translatePlural(n, 'release', 'releases'),
          }),
    undo: () => putBack(db, snapshot, links),
    redo: () => deletePlatform(db, id),
  };
}

/** As `removePlatform`, for a group with every platform in it. */
export async function removeGroup(db: CatalogDb, id: string, name: string, platformCount: number): Promise<Removal> {
  const snapshot = await snapshotPlatformGroup(db, id);
  const platformIds = snapshot.tables.find((entry) => entry.table === 'platforms')?.rows.map((row) => String(row.id)) ?? [];
  const links = await releasesOfPlatforms(db, platformIds);
  await deletePlatformGroup(db, id);
  const lost = links.length;
  const message =
    platformCount === 0
      ? translate('Removed “{name}”.', { name })
      : translate('Removed “{name}” and its {n} {platforms}. Every status on them went too.', {
          name,
          n: platformCount,
          platforms: translatePlural(platformCount, 'platform', 'platforms'),
        }) + (lost > 0 ? translate(' {lost} {releases} lost “Released by”.', { lost, releases: translatePlural(lost, 'release', 'releases') }) : '');
  return { message, undo: () => putBack(db, snapshot, links), redo: () => deletePlatformGroup(db, id) };
}
