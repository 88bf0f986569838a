// The main window's release changes that go on the undo stack: adding tracks,
// removing one, deleting a release. Each runs in the write queue, reloads, and
// tells its failure in the window's message.
import { translate, translatePlural } from '../i18n';
import type { CatalogDb } from '../store/db/catalogDb';
import type { Release, ReleaseLink } from '../store/catalog/releases';
import {
  addTracksToRelease,
  createRelease,
  deleteRelease,
  reinsertReleaseLink,
  releaseTrackIds,
  removeTrackFromRelease,
  setReleaseLinkIsrc,
  setReleaseOrder,
  updateRelease,
  type ReleaseChanges,
} from '../store/catalog/releaseWrites';
import { restoreSnapshotRows, snapshotRelease, type RowSnapshot } from '../store/undo/snapshots';
import type { UndoCommands } from '../store/undo/undoCommands';
import type { WriteQueue } from '../store/undo/writeQueue';

export interface ReleaseWindow {
  db: CatalogDb | null;
  queue: WriteQueue;
  reload(): Promise<void>;
  flash(message: string): void;
  scheduleUndo: UndoCommands['scheduleUndo'];
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** Runs a write in the queue and reloads; a failure reloads too and is told with `failure`. Answers whether it worked. */
async function written<T>(win: ReleaseWindow, failure: (error: string) => string, job: (db: CatalogDb) => Promise<T>): Promise<T | undefined> {
  const db = win.db;
  if (!db) return undefined;
  try {
    const answer = await win.queue.run(() => job(db));
    await win.reload();
    return answer;
  } catch (error) {
    await win.reload();
    win.flash(failure(errorText(error)));
    return undefined;
  }
}

const saveFailure = (what: string) => (error: string) => translate('Couldn’t save {what} — {err}', { what, err: error });

/** "Add to release…": an existing release, or a new album of that title. */
export async function addTracksToReleaseStep(win: ReleaseWindow, trackIds: readonly string[], target: { id: string } | { title: string }, releases: readonly Release[]) {
  const outcome = await written(win, (error) => translate('Couldn’t add to the release — {error}', { error }), async (db) => {
    const created = 'title' in target;
    const id = 'id' in target ? target.id : await createRelease(db, target.title);
    const name = 'title' in target ? target.title.trim() : (releases.find((release) => release.id === id)?.title ?? '');
    const before = new Set(await releaseTrackIds(db, id));
    const added = [...new Set(trackIds)].filter((trackId) => !before.has(trackId));
    await addTracksToRelease(db, id, added);
    return { id, name, created, added };
  });
  if (!outcome || !win.db) return;
  const db = win.db;
  const { id, name, created, added } = outcome;
  if (added.length === 0) {
    win.flash(translate('Already in “{name}”', { name }));
    return;
  }
  let snapshot: RowSnapshot | null = null;
  win.scheduleUndo(
    translatePlural(added.length, 'Added {n} track to “{name}”', 'Added {n} tracks to “{name}”', { name }),
    async () => {
      if (created) {
        snapshot = await snapshotRelease(db, id);
        await deleteRelease(db, id);
      } else {
        for (const trackId of added) await removeTrackFromRelease(db, id, trackId);
      }
      await win.reload();
    },
    'routine',
    {
      redo: async () => {
        if (created && snapshot) await restoreSnapshotRows(db, snapshot);
        else await addTracksToRelease(db, id, added);
        await win.reload();
      },
    },
  );
}

/** Removes the track; the undo puts it back at its old place. */
export async function removeFromReleaseStep(win: ReleaseWindow, release: Release, links: readonly ReleaseLink[], trackId: string, message: string) {
  const own = links.filter((link) => link.releaseId === release.id);
  const link = own.find((candidate) => candidate.trackId === trackId);
  if (!link) return;
  const order = own.map((candidate) => candidate.trackId);
  const done = await written(win, saveFailure(translate('the release')), async (db) => {
    await removeTrackFromRelease(db, release.id, trackId);
    return true;
  });
  if (!done || !win.db) return;
  const db = win.db;
  win.scheduleUndo(
    message,
    async () => {
      await reinsertReleaseLink(db, link, order);
      await win.reload();
    },
    'routine',
    {
      redo: async () => {
        await removeTrackFromRelease(db, release.id, trackId);
        await win.reload();
      },
    },
  );
}

/** Deletes the release with its links; the undo puts the snapshot back. */
export async function deleteReleaseStep(win: ReleaseWindow, release: Release) {
  const snapshot = await written(win, saveFailure(translate('the release')), async (db) => {
    const taken = await snapshotRelease(db, release.id);
    await deleteRelease(db, release.id);
    return taken;
  });
  if (!snapshot || !win.db) return;
  const db = win.db;
  win.scheduleUndo(
    translate('Release “{title}” deleted. Its tracks stay in the catalog.', { title: release.title }),
    async () => {
      await restoreSnapshotRows(db, snapshot);
      await win.reload();
    },
    'destructive',
    {
      redo: async () => {
        await deleteRelease(db, release.id);
        await win.reload();
      },
    },
  );
}

/** One change of a release's facts; answers whether it was stored. */
export async function saveReleaseFacts(win: ReleaseWindow, releaseId: string, changes: ReleaseChanges): Promise<boolean> {
  const done = await written(win, saveFailure(translate('the release')), async (db) => {
    await updateRelease(db, releaseId, changes);
    return true;
  });
  return done === true;
}

export async function saveReleaseOrder(win: ReleaseWindow, releaseId: string, trackIds: readonly string[]): Promise<boolean> {
  const done = await written(win, saveFailure(translate('the order')), async (db) => {
    await setReleaseOrder(db, releaseId, trackIds);
    return true;
  });
  return done === true;
}

/** Adds tracks at the end without an undo step (the card's picker, the view's "+ Add tracks"). */
export async function addToReleaseQuietly(win: ReleaseWindow, releaseId: string, trackIds: readonly string[]): Promise<boolean> {
  const done = await written(win, saveFailure(translate('the release')), async (db) => {
    await addTracksToRelease(db, releaseId, trackIds);
    return true;
  });
  return done === true;
}

/** Creates an album of that title holding the tracks, without an undo step; answers its id. */
export async function createReleaseQuietly(win: ReleaseWindow, title: string, trackIds: readonly string[]): Promise<string | undefined> {
  return written(win, saveFailure(translate('the release')), async (db) => {
    const id = await createRelease(db, title);
    await addTracksToRelease(db, id, trackIds);
    return id;
  });
}

/** The link's own ISRC (null: the track's applies); answers whether it was stored. */
export async function saveLinkIsrc(win: ReleaseWindow, link: ReleaseLink, isrc: string | null): Promise<boolean> {
  const done = await written(win, saveFailure(translate('the ISRC')), async (db) => {
    await setReleaseLinkIsrc(db, link.releaseId, link.trackId, isrc);
    return true;
  });
  return done === true;
}
