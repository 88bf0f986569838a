// What the main window says after an import, and whether it is one undo step.
import { translate } from '../i18n/translate';
import type { ImportResult } from './importTypes';

/** "3 imported, 1 updated" or "Nothing imported", with how it ended. */
export function importSummary(result: ImportResult, beforeImportCopy?: string): string {
  const parts = [
    result.inserted > 0 ? translate('{n} imported', { n: result.inserted }) : '',
    result.updated > 0 ? translate('{n} updated', { n: result.updated }) : '',
    result.skipped > 0 ? translate('{n} skipped', { n: result.skipped }) : '',
  ].filter((part) => part !== '');
  let summary = parts.length > 0 ? parts.join(', ') : translate('Nothing imported');
  if (result.failed !== undefined) {
    summary += ` — ${translate('then it hit an error and stopped')}`;
    // A failed import is taken out again; the user hears whether that worked and where the copy is if not.
    if (result.undone === true) summary += `. ${translate('What it wrote was taken out again.')}`;
    else if (result.undone !== undefined) {
      summary += `. ${
        beforeImportCopy
          ? translate('Taking it out failed too; the copy saved before the import is “{name}”.', { name: beforeImportCopy })
          : translate('Taking it out failed too; restore the copy saved before the import in Backups.')
      }`;
    }
  }
  if (result.aborted) summary += translate(' (stopped)');
  return summary;
}

/** Whether the import left anything an undo step would take out. */
export function needsUndoStep(result: ImportResult): boolean {
  if (result.failed !== undefined && result.undone === true) return false;
  if (result.inserted + result.updated > 0) return true;
  // A stopped run may have made a list, platforms or definitions before its first track.
  return (
    result.aborted &&
    (result.createdListId !== null ||
      [result.createdPlatformIds, result.createdVocabIds, result.createdFieldIds, result.createdCheckIds, result.createdTagIds, result.createdStageIds, result.createdReleaseIds, result.releaseLinks, result.filled].some((list) => list.length > 0))
  );
}
