// Folding the write-ahead journal into the main file before a file copy.
import { translate } from '../../i18n';
import type { CatalogDb } from './catalogDb';

export type CheckpointState = 'not asked' | 'merged' | 'refused';

let state: CheckpointState = 'not asked';

const RETRY_DELAY_MS = 150;

/** The result of the last `checkpointWal`, for the diagnostics text. */
export function checkpointState(): CheckpointState {
  return state;
}

/** What callers say when `checkpointWal` answered false. */
export function midWriteNote(): string {
  return translate('the catalog was mid-write, so its journal could not be folded in');
}

/**
 * One truncating checkpoint. SQLite does not fail a checkpoint that another
 * connection blocks: it answers a row with busy = 1, and that counts as a
 * failed attempt too, since the journal was not folded in.
 */
async function checkpointOnce(db: CatalogDb): Promise<boolean> {
  try {
    const rows = await db.select<{ busy?: unknown }>('PRAGMA wal_checkpoint(TRUNCATE)');
    return !rows.some((row) => Number(row.busy) !== 0);
  } catch {
    return false;
  }
}

/**
 * Folds the journal in so that the file copy taken next is complete: at most
 * two attempts 150 ms apart. Answers true at once without a handle; never
 * rejects, answering false (state "refused") when both attempts fail.
 */
export async function checkpointWal(db: CatalogDb | null | undefined): Promise<boolean> {
  if (!db) return true;
  for (let attempt = 0; attempt < 2; attempt++) {
    if (attempt > 0) await new Promise((resolve) => setTimeout(resolve, RETRY_DELAY_MS));
    if (await checkpointOnce(db)) {
      state = 'merged';
      return true;
    }
  }
  state = 'refused';
  return false;
}
