// Relinking the chosen tracks to their new folders as one undo step, with
// the music folders that moved as a whole.
import { translate, translatePlural } from '../../i18n';
import { callCommand } from '../../shell/host';
import type { CatalogDb } from '../../store/db/catalogDb';
import { loadPlaces, repointPlace } from '../../store/files/places';
import { applyRelinks } from '../../store/files/trackFilesLinks';
import type { UndoCommands } from '../../store/undo/undoCommands';
import { applySnapshotPairs, diffSnapshotsNow, snapshotTrackList, touchAfterSnapshots } from '../../store/undo/snapshotsTrack';
import { pathsExist } from '../hostFiles';
import { inferPlaceMoves } from './findMovedFolders';
import type { MoveOption } from './moveOption';

interface FolderMove {
  id: string;
  from: { path: string; root: string | null };
  to: { path: string; root: string | null };
}

export interface RelinkWindow {
  db: CatalogDb;
  onChanged(): void;
  scheduleUndo: UndoCommands['scheduleUndo'];
  flash(message: string): void;
}

/**
 * Music folders whose path is gone and whose relinked tracks mostly went
 * under one new parent that exists. A failed existence test counts the
 * folders as present and the new paths as missing.
 */
async function placeMovesOf(db: CatalogDb, options: readonly MoveOption[]): Promise<FolderMove[]> {
  const places = await loadPlaces(db);
  const exists = await pathsExist(places.map((place) => place.path)).catch(() => null);
  if (exists === null) return [];
  const gone = places.filter((place) => exists.get(place.path) === false);
  const proposed = inferPlaceMoves(gone, options.filter((option) => !option.zipOnly).map((option) => ({ from: option.from, to: option.to })));
  const targets = await pathsExist(proposed.map((move) => move.to)).catch(() => new Map<string, boolean>());
  const moves: FolderMove[] = [];
  for (const move of proposed) {
    if (targets.get(move.to) !== true) continue;
    const place = places.find((one) => one.id === move.id)!;
    const volume = await callCommand<{ root?: string | null } | null>('volume_of', { path: move.to }).catch(() => null);
    moves.push({ id: place.id, from: { path: place.path, root: place.volumeRoot }, to: { path: move.to, root: volume?.root ?? place.volumeRoot } });
  }
  return moves;
}

async function repointAll(db: CatalogDb, moves: readonly FolderMove[], back: boolean): Promise<void> {
  for (const move of moves) {
    const where = back ? move.from : move.to;
    await repointPlace(db, move.id, where.path, where.root);
  }
}

/**
 * Writes the chosen moves (tracks changed meanwhile are left alone), moves
 * the music folders that went along, and pushes one routine undo step. A
 * failure is told and logged; the window hears of the change in every case.
 */
export async function relinkTracks(window: RelinkWindow, options: readonly MoveOption[]): Promise<void> {
  const { db } = window;
  try {
    const before = await snapshotTrackList(db, options.map((option) => option.trackId));
    await applyRelinks(db, options);
    const moves = await placeMovesOf(db, options);
    await repointAll(db, moves, false);
    const pairs = await diffSnapshotsNow(db, before);
    await touchAfterSnapshots(db, pairs).catch((error) => console.error('relink: touch', error));
    window.onChanged();
    if (pairs.length === 0 && moves.length === 0) {
      window.flash(translate('Nothing changed. These tracks were changed meanwhile.'));
      return;
    }
    window.scheduleUndo(
      translatePlural(pairs.length, 'Relinked {n} track', 'Relinked {n} tracks'),
      async () => {
        // Folders first: snapshots follow the folder moves logged since they were taken.
        await repointAll(db, moves, true);
        await applySnapshotPairs(db, pairs, true);
        window.onChanged();
      },
      'routine',
      {
        redo: async () => {
          await repointAll(db, moves, false);
          await applySnapshotPairs(db, pairs, false);
          window.onChanged();
        },
      },
    );
  } catch (error) {
    console.error('relink', error);
    window.flash(translate('Couldn’t relink the tracks. Try again.'));
    window.onChanged();
  }
}
