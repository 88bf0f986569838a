// Clearing the catalogue: the journal folded in and a backup taken first,
// nothing cleared when either fails; a reset stopped part way says which
// backup holds what was there.
import { requestBackup } from '../backups/backupCommands';
import type { BackupResult } from '../backups/copies';
import { translate } from '../i18n';
import { addBreadcrumb } from '../shell/breadcrumbs';
import { seedBoard } from './seedBoard';
import { resetCatalog } from '../store/catalog/resetCatalog';
import { checkpointWal, midWriteNote } from '../store/db/checkpoint';
import type { CatalogDb } from '../store/db/catalogDb';

import type { ClearScope } from '../lists/ClearCatalogDialog';
export type { ClearScope };

export interface ClearCatalogWindow {
  db: CatalogDb | null;
  flash(message: string): void;
  reload(): Promise<void>;
  closeDialog(): void;
  /** Shows "All tracks", selects nothing and closes Settings. */
  showFreshLibrary(): void;
  /** The first-run setup at its first step. */
  openSetup(): void;
}

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

/**
 * Folds the journal, takes a backup, then clears. Answers whether the
 * catalogue was cleared; every outcome is flashed. Never rejects.
 */
export async function clearCatalog(window: ClearCatalogWindow, scope: ClearScope): Promise<boolean> {
  const { db } = window;
  addBreadcrumb('cleared the catalog');
  window.closeDialog();
  if (!db) return false;
  if (!(await checkpointWal(db))) {
    window.flash(translate('Nothing was cleared — {reason}. Try again in a moment.', { reason: midWriteNote() }));
    return false;
  }
  let backup: BackupResult;
  try {
    backup = await requestBackup<BackupResult>();
  } catch (error) {
    window.flash(translate('Nothing was cleared — the backup failed: {error}', { error: errorText(error) }));
    return false;
  }
  try {
    await resetCatalog(db, scope);
    if (scope === 'all') await seedBoard(db);
  } catch (error) {
    await window.reload().catch(() => {});
    window.showFreshLibrary();
    window.flash(
      translate('Clearing stopped part way — {error}. What was there is in the backup {name}.', {
        error: errorText(error),
        name: backup.entry.name,
      }),
    );
    return false;
  }
  await window.reload().catch(() => {});
  window.showFreshLibrary();
  window.flash(
    scope === 'tracks'
      ? translate('Tracks cleared — your platforms, lists and fields are untouched.')
      : translate('Reset to a fresh install. A backup was saved first.'),
  );
  if (scope === 'all') window.openSetup();
  return true;
}
