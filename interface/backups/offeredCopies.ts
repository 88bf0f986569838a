// The copies the failure screen offers: the newest one this build can open,
// checked as a restore checks it, so that the main button never restores a
// copy of the file that just failed or one made by a newer build.
import { inspectCopy } from './backupCommands';
import type { BackupEntry } from './copies';

export interface OfferedCopies {
  /** The newest copy that passed the check, or null when none did. */
  newest: BackupEntry | null;
  /** The copies older than it, not yet checked (a restore checks each again). */
  older: BackupEntry[];
}

/**
 * Checks the intact copies (newest first) one by one until one passes; the
 * newer ones that failed are not offered at all.
 */
export async function offeredCopies(copies: readonly BackupEntry[]): Promise<OfferedCopies> {
  for (let i = 0; i < copies.length; i += 1) {
    try {
      await inspectCopy(copies[i].path);
      return { newest: copies[i], older: copies.slice(i + 1) };
    } catch {
      // Not one this build can open: try the next older one.
    }
  }
  return { newest: null, older: [] };
}
