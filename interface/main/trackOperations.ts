// Deleting, duplicating and moving tracks, and deleting a list with its
// tracks, as the main window runs them for its views, the sidebar and the
// card: the question, the writes, the reload and one undo step.
import { loadChecks } from '../fields/checks';
import { translate, translatePlural } from '../i18n';
import type { Confirm } from '../kit/ConfirmProvider';
import { deleteList } from '../store/catalog/lists';
import type { CatalogDb } from '../store/db/catalogDb';
import { restoreTrackPlacement, setTracksList, snapshotTrackPlacement } from '../store/tracks/stageMoves';
import { deleteTrackRows, duplicateTrack } from '../store/tracks/tracks';
import { restoreSnapshotRows, snapshotList, snapshotTracks, type RowSnapshot } from '../store/undo/snapshots';
import type { UndoCommands } from '../store/undo/undoCommands';

export interface TrackOperationsWindow {
  db: CatalogDb | null;
  confirm: Confirm;
  flash(message: string): void;
  scheduleUndo: UndoCommands['scheduleUndo'];
  /** The eight reads again; answers once the window shows them. */
  reload(): Promise<void>;
  /** Clears the ticked rows of the shown view. */
  clearViewSelection(): void;
  selectedTrackId(): string | null;
  /** Selects the track in the panel, or none (which resets the panel). */
  setSelectedTrack(id: string | null): void;
  /** The copy just made, selected, enters the card's rename mode. */
  startRename(id: string): void;
  /** Tells the player the tracks are gone. */
  forgetInPlayer(ids: readonly string[]): void;
  trackTitle(id: string): string;
  listName(id: string): string | null;
}

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** Deselects the selected track when it is among `ids`. */
function deselectAmong(window: TrackOperationsWindow, ids: readonly string[]): void {
  const selected = window.selectedTrackId();
  if (selected !== null && ids.includes(selected)) window.setSelectedTrack(null);
}

/**
 * Runs a delete after its snapshot; when it fails part way, the rows it
 * removed come back from the snapshot (rows still there are left as they
 * are), the catalogue reloads and the failure reaches the caller.
 */
async function deleteOrPutBack(db: CatalogDb, window: TrackOperationsWindow, snapshot: RowSnapshot, remove: () => Promise<void>) {
  try {
    await remove();
  } catch (error) {
    await restoreSnapshotRows(db, snapshot, { skipExisting: true }).catch((restoreError: unknown) =>
      console.warn('putting back after a failed delete:', restoreError),
    );
    await window.reload().catch(() => {});
    throw error;
  }
}

/** The question before deleting tracks. */
export function deleteTracksQuestion(count: number, title: string) {
  const one = count === 1;
  return {
    title: one ? (title ? translate('Delete “{title}”', { title }) : translate('Delete track')) : translatePlural(count, 'Delete {n} track', 'Delete {n} tracks'),
    message: one
      ? translate('This track and everything on it goes. You can undo it right after.')
      : translatePlural(count, 'This {n} track and everything on it goes. You can undo it right after.', 'These {n} tracks and everything on them go. You can undo it right after.'),
    confirmLabel: one ? translate('Delete') : translate('Delete {n}', { n: count }),
  };
}

/** Asks, then deletes the tracks with every row of theirs; one destructive step puts them back. */
export async function deleteTracksWithUndo(window: TrackOperationsWindow, ids: readonly string[]): Promise<void> {
  const { db } = window;
  if (!db || ids.length === 0) return;
  const title = ids.length === 1 ? window.trackTitle(ids[0]) : '';
  if (!(await window.confirm({ ...deleteTracksQuestion(ids.length, title), danger: true }))) return;
  window.clearViewSelection();
  deselectAmong(window, ids);
  let snapshot: RowSnapshot;
  try {
    snapshot = await snapshotTracks(db, ids);
    await deleteOrPutBack(db, window, snapshot, () => deleteTrackRows(db, ids));
  } catch (error) {
    window.flash(translate('Couldn’t delete: {error}', { error: errorText(error) }));
    return;
  }
  window.forgetInPlayer(ids);
  await window.reload();
  window.scheduleUndo(
    translatePlural(ids.length, 'Deleted {n} track', 'Deleted {n} tracks'),
    async () => {
      await restoreSnapshotRows(db, snapshot);
      await window.reload();
    },
    'destructive',
    {
      redo: async () => {
        deselectAmong(window, ids);
        await deleteTrackRows(db, ids);
        window.forgetInPlayer(ids);
        await window.reload();
      },
    },
  );
}

/**
 * Copies each track in turn, checks left behind; a single copy is selected in
 * rename mode. One routine step takes the copies away again.
 */
export async function duplicateTracks(window: TrackOperationsWindow, ids: readonly string[]): Promise<void> {
  const { db } = window;
  if (!db || ids.length === 0) return;
  const checkIds = new Set(loadChecks().map((check) => check.id));
  const copies: string[] = [];
  try {
    for (const id of ids) {
      const copy = await duplicateTrack(db, id, checkIds);
      if (copy !== null) copies.push(copy);
    }
  } catch (error) {
    window.flash(translate('Couldn’t duplicate: {error}', { error: errorText(error) }));
    if (copies.length > 0) await window.reload().catch(() => {});
    return;
  }
  if (copies.length === 0) return;
  await window.reload();
  if (copies.length === 1) {
    window.setSelectedTrack(copies[0]);
    window.startRename(copies[0]);
  }
  let snapshot: RowSnapshot = { tables: [] };
  window.scheduleUndo(
    copies.length === 1 ? translate('Duplicated the track') : translatePlural(copies.length, 'Duplicated {n} track', 'Duplicated {n} tracks'),
    async () => {
      deselectAmong(window, copies);
      snapshot = await snapshotTracks(db, copies);
      await deleteTrackRows(db, copies);
      window.forgetInPlayer(copies);
      await window.reload();
    },
    'routine',
    {
      redo: async () => {
        await restoreSnapshotRows(db, snapshot);
        await window.reload();
      },
    },
  );
}

/** Moves the tracks to the list; one destructive step puts each back where it was. */
export async function moveTracksToList(window: TrackOperationsWindow, ids: readonly string[], listId: string): Promise<void> {
  const { db } = window;
  if (!db || ids.length === 0) return;
  const name = window.listName(listId) ?? translate('list');
  try {
    const placements = await snapshotTrackPlacement(db, ids);
    await setTracksList(db, ids, listId);
    await window.reload();
    window.scheduleUndo(
      translatePlural(ids.length, 'Moved {n} track to {name}', 'Moved {n} tracks to {name}', { name }),
      async () => {
        await restoreTrackPlacement(db, placements);
        await window.reload();
      },
      'destructive',
      {
        redo: async () => {
          await setTracksList(db, ids, listId);
          await window.reload();
        },
      },
    );
  } catch (error) {
    window.flash(translate('Couldn’t move the tracks — {error}', { error: errorText(error) }));
  }
}

export interface ListDeletion {
  listId: string;
  name: string;
  /** The list's tracks of every stage; for "stocks" the unfiled ones too. */
  trackIds: readonly string[];
  /** Shows "All tracks" when this list is shown. */
  leaveList(): void;
}

/** Deletes the list with its tracks after its snapshot; one destructive step brings all of it back. */
export async function deleteListWithTracks(window: TrackOperationsWindow, deletion: ListDeletion): Promise<void> {
  const { db } = window;
  if (!db) return;
  const { listId, name, trackIds } = deletion;
  window.clearViewSelection();
  deletion.leaveList();
  deselectAmong(window, trackIds);
  let snapshot: RowSnapshot;
  try {
    snapshot = await snapshotList(db, listId);
    await deleteOrPutBack(db, window, snapshot, () => deleteList(db, listId));
  } catch (error) {
    window.flash(translate('Couldn’t delete that list: {error}', { error: errorText(error) }));
    return;
  }
  window.forgetInPlayer(trackIds);
  await window.reload();
  const count = trackIds.length;
  window.scheduleUndo(
    count === 0
      ? translate('Deleted list "{name}"', { name })
      : translatePlural(count, 'Deleted list "{name}" and its {n} track', 'Deleted list "{name}" and its {n} tracks', { name }),
    async () => {
      await restoreSnapshotRows(db, snapshot);
      await window.reload();
    },
    'destructive',
    {
      redo: async () => {
        deselectAmong(window, trackIds);
        await deleteList(db, listId);
        window.forgetInPlayer(trackIds);
        await window.reload();
      },
    },
  );
}
