// Putting a copy in the catalogue's place, then restarting: from the Backups
// tab, where this window holds the catalogue open, and from the failure
// screen, where nothing is open.
import { translate } from '../i18n/translate';
import { addBreadcrumb } from '../shell/breadcrumbs';
import { closeCatalogDb, type CatalogDb } from '../store/db/catalogDb';
import { checkpointWal, midWriteNote } from '../store/db/checkpoint';
import { inspectCopy, relaunchApp, restoreBackup } from './backupCommands';
import { restoreFailureText } from './openFailure';

export type TabRestoreOutcome =
  /** Restored; the application is restarting. */
  | { kind: 'restarting' }
  /** Nothing changed and the window goes on; the text is flashed. */
  | { kind: 'not-restored'; text: string }
  /** The connection was let go and the restore failed: only a restart helps. */
  | { kind: 'restart-required'; reason: string };

function restart(): void {
  // The restart ends this page's connection: that is no failure.
  relaunchApp().catch(() => {});
}

/**
 * Checks the copy again, folds the journal in, lets go of the catalogue,
 * restores and restarts. Before the connection is closed any failure leaves
 * everything as it was; after it, this window can no longer use the catalogue.
 */
export async function restoreFromTab(db: CatalogDb | null, path: string): Promise<TabRestoreOutcome> {
  addBreadcrumb('started restoring a backup');
  try {
    try {
      await inspectCopy(path);
    } catch (error) {
      return { kind: 'not-restored', text: translate('Nothing was restored — {err}', { err: String(error) }) };
    }
    if (!(await checkpointWal(db))) {
      return { kind: 'not-restored', text: translate('Nothing was restored — {why}. Try again in a moment.', { why: midWriteNote() }) };
    }
  } catch (error) {
    return { kind: 'not-restored', text: translate('Nothing was restored: {err}', { err: String(error) }) };
  }
  await closeCatalogDb();
  try {
    await restoreBackup(path);
  } catch (error) {
    return { kind: 'restart-required', reason: String(error) };
  }
  restart();
  return { kind: 'restarting' };
}

/** Checks, restores and restarts; answers the problem text when it failed, null when restarting. */
export async function restoreFromOpenFailure(path: string): Promise<string | null> {
  try {
    await inspectCopy(path);
    await restoreBackup(path);
  } catch (error) {
    return restoreFailureText(String(error));
  }
  restart();
  return null;
}
