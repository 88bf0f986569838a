// A check set or cleared on many tracks at once, from the bulk bar and the
// row menu, with its undo.
import { translate, translatePlural } from '../i18n';
import type { CatalogDb } from '../store/db/catalogDb';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import { setCheckOnTracks } from '../store/tracks/attributes';
import { loadTouchedAt, restoreTouchedAt, stampTouched } from '../store/tracks/touched';

export interface ChecksPatch {
  trackIds: string[];
  checkId: string;
  done: boolean;
}

export interface BulkCheckHooks {
  /** Re-reads the catalogue. */
  reload(): Promise<void> | void;
  toast(text: string): void;
  checksPatched(patch: ChecksPatch): void;
  scheduleUndo(message: string, undo: () => Promise<void>, kind: 'routine', options: { redo: () => Promise<void> }): void;
}

export interface BulkCheck {
  tracks: readonly CatalogTrack[];
  checkId: string;
  checkName: string | null;
  done: boolean;
}

export function isCheckDone(track: CatalogTrack, checkId: string): boolean {
  return (track.attributes[checkId]?.length ?? 0) > 0;
}

/** Puts each group back as it was: those that had the check done, and the others. */
async function writeGroups(db: CatalogDb, checkId: string, had: readonly string[], lacked: readonly string[]): Promise<void> {
  await setCheckOnTracks(db, had, checkId, true);
  await setCheckOnTracks(db, lacked, checkId, false);
}

function doneMessage(done: boolean, n: number, name: string): string {
  return done
    ? translatePlural(n, 'Marked “{name}” done on {n} track.', 'Marked “{name}” done on {n} tracks.', { name })
    : translatePlural(n, 'Cleared “{name}” on {n} track.', 'Cleared “{name}” on {n} tracks.', { name });
}

/**
 * Sets the check on every target track. The writes go in several statements
 * without a transaction, so a failure part way writes both groups back before
 * the reload and says whether that worked. Undo restores both groups and the
 * touched times; it reloads and rejects when a write fails.
 */
export async function applyBulkCheck(db: CatalogDb, change: BulkCheck, hooks: BulkCheckHooks): Promise<void> {
  const { checkId, done } = change;
  const ids = change.tracks.map((track) => track.id);
  if (ids.length === 0) return;
  const had = change.tracks.filter((track) => isCheckDone(track, checkId)).map((track) => track.id);
  const hadSet = new Set(had);
  const lacked = ids.filter((id) => !hadSet.has(id));
  const changed = done ? lacked : had;
  let saved: Awaited<ReturnType<typeof loadTouchedAt>>;
  try {
    saved = await loadTouchedAt(db, ids);
    await setCheckOnTracks(db, ids, checkId, done);
  } catch (error) {
    console.warn('setting a check on tracks', error);
    let restored = true;
    try {
      await writeGroups(db, checkId, had, lacked);
    } catch (restoreError) {
      console.warn('writing the checks back', restoreError);
      restored = false;
    }
    hooks.toast(
      restored
        ? translate('Couldn’t save that check. Nothing was changed.')
        : translate('Couldn’t save that check. Some tracks may have changed — check them before going on.'),
    );
    await hooks.reload();
    return;
  }
  await stampTouched(db, changed);
  hooks.checksPatched({ trackIds: ids, checkId, done });
  const name = change.checkName?.trim() || translate('Check');
  hooks.scheduleUndo(
    doneMessage(done, ids.length, name),
    async () => {
      try {
        await writeGroups(db, checkId, had, lacked);
        await restoreTouchedAt(db, saved);
      } catch (error) {
        await hooks.reload();
        throw error;
      }
      hooks.checksPatched({ trackIds: had, checkId, done: true });
      hooks.checksPatched({ trackIds: lacked, checkId, done: false });
    },
    'routine',
    {
      redo: async () => {
        await setCheckOnTracks(db, ids, checkId, done);
        await stampTouched(db, changed);
        hooks.checksPatched({ trackIds: ids, checkId, done });
      },
    },
  );
}
