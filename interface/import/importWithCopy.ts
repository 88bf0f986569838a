// What the Import button runs: the journal folded in, a safety copy of the
// catalogue, then the engine, with the usage events of each ending.
import { requestBackup } from '../backups/backupCommands';
import { translate } from '../i18n/translate';
import { addBreadcrumb } from '../shell/breadcrumbs';
import { uiLog } from '../shell/uiLog';
import { checkpointWal, midWriteNote } from '../store/db/checkpoint';
import type { CatalogDb } from '../store/db/catalogDb';
import { sizeBucket } from '../usage/sizeBucket';
import { recordUsageEvent } from '../shell/usageEvent';
import type { ImportMapping, ImportResult } from './importTypes';
import { runImport, type ImportOptions } from './runImport';

export type ImportOutcome =
  | { kind: 'done'; result: ImportResult }
  | { kind: 'error'; text: string };

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

/**
 * Runs the import after folding the journal in and taking the "before-import" copy; answers the footer's
 * error when nothing was imported. `onCopying` is told while the copy is taken. Never rejects.
 */
export async function importWithCopy(
  db: CatalogDb,
  rows: readonly (readonly string[])[],
  mapping: ImportMapping,
  options: ImportOptions & { fromWorkbook: boolean; onCopying?: (copying: boolean) => void },
): Promise<ImportOutcome> {
  if (!(await checkpointWal(db))) {
    recordUsageEvent('import_failed', { reason: 'midwrite' });
    return { kind: 'error', text: translate('Nothing was imported — {reason}. Try again in a moment.', { reason: midWriteNote() }) };
  }
  addBreadcrumb('started an import');
  options.onCopying?.(true);
  try {
    await requestBackup('before-import');
  } catch (error) {
    recordUsageEvent('import_failed', { reason: 'backup' });
    return { kind: 'error', text: translate('Nothing was imported — a safety copy couldn\'t be saved first: {err}', { err: errorText(error) }) };
  } finally {
    options.onCopying?.(false);
  }
  try {
    const result = await runImport(db, rows, mapping, options);
    if (result.failed !== undefined) uiLog('error', `import stopped part way: ${result.failed}`);
    recordUsageEvent('import_done', { rows: sizeBucket(result.trackRows), kind: options.fromWorkbook ? 'xlsx' : 'csv' });
    if (result.failed !== undefined) recordUsageEvent('import_failed', { reason: 'partway' });
    return { kind: 'done', result };
  } catch (error) {
    uiLog('error', `import failed: ${errorText(error)}`);
    recordUsageEvent('import_failed', { reason: 'other' });
    return { kind: 'error', text: errorText(error) };
  }
}
