// "Back up now": the journal folded in first, then a copy, told in one line.
import { translate } from '../i18n';
import { requestBackup } from './backupCommands';
import { checkpointWal, midWriteNote } from '../store/db/checkpoint';
import type { CatalogDb } from '../store/db/catalogDb';

export interface BackupAnswer {
  mirrored: boolean;
  mirror_error: string | null;
}

/** The line that tells how the copy went. */
export function backupMessage(answer: BackupAnswer, journalFolded: boolean): string {
  if (!journalFolded) return translate('Backup saved, but {reason} — it may be missing the last minutes of work.', { reason: midWriteNote() });
  if (answer.mirror_error) return translate('Backup saved on this computer — your other folder isn’t reachable right now.');
  if (answer.mirrored) return translate('Backup saved — here and in your folder.');
  return translate('Backup saved on this computer.');
}

/** Takes the copy and answers the line to flash; a failed copy answers "Backup failed: …". */
export async function backUpNow(db: CatalogDb | null): Promise<string> {
  const folded = await checkpointWal(db);
  try {
    return backupMessage(await requestBackup<BackupAnswer>(), folded);
  } catch (error) {
    return translate('Backup failed: {error}', { error: String(error) });
  }
}
