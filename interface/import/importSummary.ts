// What the main window says after an import, and whether it is one undo step.
import { translate } from '../i18n/translate';
import type { ImportResult } from './importTypes';

/** "3 imported, 1 updated" or "Nothing imported", with how it ended. */
export function importSummary(result: ImportResult): string {
  const parts = [
    result.inserted > 0 ? translate('{n} imported', { n: result.inserted }) : '',
    result.updated > 0 ? translate('{n} updated', { n: result.updated }) : '',
    result.skipped > 0 ? translate('{n} skipped', { n: result.skipped }) : '',
  ].filter((part) => part !== '');
  let summary = parts.length > 0 ? parts.join(', ') : translate('Nothing imported');
  if (result.failed !== undefined) summary += ` — ${translate('then it hit an error and stopped')}`;
  if (result.aborted) summary += translate(' (stopped)');
  return summary;
}

/** Whether the import left anything an undo step would take out. */
export function needsUndoStep(result: ImportResult): boolean {
  if (result.inserted + result.updated > 0) return true;
  // A run stopped or failed may have made a list, platforms or definitions before its first track.
  return (
    (result.aborted || result.failed !== undefined) &&
    (result.createdListId !== null ||
      [result.createdPlatformIds, result.createdVocabIds, result.createdFieldIds, result.createdCheckIds, result.createdTagIds, result.createdStageIds, result.createdReleaseIds, result.releaseLinks, result.filled].some((list) => list.length > 0))
  );
}
