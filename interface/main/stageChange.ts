// Marking tracks ready (into the catalogue) and moving them back to in
// progress, from the card, the board and the Library. The questions are asked
// outside the write queue, so an open question never runs into its time limit.
import { translate, translatePlural } from '../i18n';
import type { Confirm } from '../kit/ConfirmProvider';
import { titlesAlreadyInCatalog } from '../duplicates/duplicateNames';
import type { CatalogList, CatalogTrack, NameEntry } from '../store/catalog/catalogTypes';
import { loadNameEntries } from '../store/catalog/nameEntries';
import type { CatalogDb } from '../store/db/catalogDb';
import { placeholders } from '../store/db/sql';
import { loadBoardPlaces, restoreBoardPlaces, type BoardPlace } from '../store/tracks/boardMoves';
import { markReadyNumbers, restoreTrackPlacement, setTrackStage } from '../store/tracks/stageMoves';
import type { TrackPlacement } from '../store/catalog/catalogTypes';
import type { BoardMoveWindow } from './boardMoves';

export interface StageChangeWindow extends BoardMoveWindow {
  confirm: Confirm;
  tracks(): readonly CatalogTrack[];
  lists(): readonly CatalogList[];
  /** The "File into a list" question: a list id, null for Unfiled, undefined when cancelled. */
  askList(count: number): Promise<string | null | undefined>;
  /** The board's shown cards in board order while the board is the current view, else null. */
  boardOrder(): string[] | null;
  /** The card that follows one leaving the shown board. */
  neighbourOf(id: string): CatalogTrack | null;
  selectedTrackId(): string | null;
  selectTrack(id: string | null): void;
  clearBoardSelection(): void;
  /** Tracks were marked ready from the shown board. */
  markedReadyOnBoard(): void;
}

const quoted = (title: string) => `“${title}”`;
const SHOWN_CLASHES = 5;

function clashQuestion(clashes: ReadonlyArray<{ title: string }>, marked: number) {
  const first = clashes[0]!.title;
  const title =
    clashes.length === 1
      ? translate('A track called “{title}” is already in the catalog', { title: first })
      : translatePlural(clashes.length, '{n} track has a name that is already in the catalog', '{n} tracks have names that are already in the catalog');
  let message: string;
  if (clashes.length === 1 && marked === 1) {
    message = translate('If you mark this one ready, the catalog will have two tracks with this name. You can rename it first.');
  } else if (clashes.length === 1) {
    message = translate('If you mark these ready, the catalog will have two tracks called “{title}”. You can rename that one first.', { title: first });
  } else {
    const shown = clashes.slice(0, SHOWN_CLASHES).map((track) => quoted(track.title));
    const more = clashes.length - shown.length;
    const titles = shown.join(', ') + (more > 0 ? translate(', and {n} more', { n: more }) : '');
    message = translate('Already in the catalog: {titles}. If you mark them ready, each of these names will be there twice.', { titles });
  }
  return { title, message, confirmLabel: translate('Mark ready anyway'), cancelLabel: translate('Cancel'), danger: false };
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

async function stamp(db: CatalogDb, ids: readonly string[]): Promise<void> {
  await db.execute(`UPDATE tracks SET touched_at = datetime('now') WHERE id IN (${placeholders(ids.length)})`, [...ids]);
}

interface Kept {
  placements: TrackPlacement[] | null;
  places: BoardPlace[];
  stages: Map<string, string>;
}

async function putBack(db: CatalogDb, ids: readonly string[], kept: Kept): Promise<void> {
  for (const id of ids) await setTrackStage(db, id, kept.stages.get(id) ?? 'in_progress', undefined, { place: false });
  if (kept.placements) await restoreTrackPlacement(db, kept.placements);
  await restoreBoardPlaces(db, kept.places);
}

/** The list, when one is given, goes to the tracks that had none; the others keep theirs. */
async function moveAll(db: CatalogDb, ids: readonly string[], stage: string, listId: string | null | undefined, unfiled: ReadonlySet<string>): Promise<void> {
  for (const id of ids) await setTrackStage(db, id, stage, unfiled.has(id) ? listId : undefined);
  await stamp(db, ids);
}

/** Moves the tracks to `stage` in the queue, with one undo step. Never rejects; a failure is told. */
export function moveTracksStageQueued(main: StageChangeWindow, ids: readonly string[], stage: 'catalog' | 'in_progress', listId?: string | null): Promise<boolean> {
  const db = main.db;
  if (!db || ids.length === 0) return Promise.resolve(false);
  const shown = main.boardOrder();
  const ordered = stage === 'catalog' && shown ? [...ids].sort((a, b) => shown.indexOf(a) - shown.indexOf(b)) : [...ids];
  return main.queue
    .run(async () => {
      const before = new Map(main.tracks().map((track) => [track.id, track.stage]));
      const unfiled = new Set(main.tracks().filter((track) => track.listId === null).map((track) => track.id));
      const kept: Kept = {
        placements: await markReadyNumbers(db, ordered, stage, listId),
        places: await loadBoardPlaces(db, ordered),
        stages: new Map(ordered.map((id) => [id, before.get(id) ?? (stage === 'catalog' ? 'in_progress' : 'catalog')])),
      };
      const undo = async () => {
        await putBack(db, ordered, kept);
        await main.reload();
      };
      const redo = async () => {
        await moveAll(db, ordered, stage, listId, unfiled);
        await main.reload();
      };
      const moveNow = async () => {
        await redo();
        if (stage === 'catalog' && shown) main.markedReadyOnBoard();
      };
      if (ordered.length > 1) {
        await moveNow();
        main.clearBoardSelection();
        const message =
          stage === 'catalog'
            ? translate('Marked {n} tracks ready — moved to the catalog.', { n: ordered.length })
            : translate('Moved {n} tracks back to in progress.', { n: ordered.length });
        main.scheduleUndo(message, undo, 'destructive', { redo });
        return true;
      }
      const id = ordered[0]!;
      const next = stage === 'catalog' && shown ? main.neighbourOf(id) : null;
      const wasSelected = main.selectedTrackId() === id;
      await moveNow();
      const reopen = async () => {
        await undo();
        main.selectTrack(id);
      };
      if (stage === 'catalog') {
        if (shown) main.selectTrack(next?.id ?? null);
        else if (wasSelected) main.selectTrack(null);
        const message = next
          ? translate('Marked ready — moved to the catalog. Next: {title}', { title: next.title })
          : translate('Marked ready — moved to the catalog.');
        main.scheduleUndo(message, reopen, 'routine', { redo });
      } else {
        main.scheduleUndo(translate('Moved back to in progress.'), reopen, 'routine', { redo });
      }
      return true;
    })
    .catch((error: unknown) => {
      main.flash(errorText(error));
      void main.reload();
      return false;
    });
}

/** Marks tracks ready or moves them back to in progress, asking what the move needs first. Never rejects. */
export async function setTracksStage(main: StageChangeWindow, ids: readonly string[], target: 'catalog' | 'in_progress'): Promise<boolean> {
  const db = main.db;
  if (!db || ids.length === 0) return false;
  const chosen = new Set(ids);
  const tracks = main.tracks().filter((track) => chosen.has(track.id));
  if (tracks.length === 0) return false;
  if (target === 'in_progress') {
    const one = tracks.length === 1 ? tracks[0]!.title.trim() : '';
    const title =
      tracks.length > 1
        ? translate('Move {n} tracks back to in progress', { n: tracks.length })
        : one
          ? translate('Move “{title}” back to in progress', { title: one })
          : translate('Move back to in progress');
    const message =
      tracks.length > 1
        ? translate('They leave the catalog and return to the in-progress list. You can undo it right after.')
        : translate('It leaves the catalog and returns to the in-progress list. You can undo it right after.');
    if (!(await main.confirm({ title, message, confirmLabel: translate('Move back') }))) return false;
    return moveTracksStageQueued(main, tracks.map((track) => track.id), 'in_progress');
  }
  let entries: NameEntry[];
  try {
    entries = await main.queue.run(() => loadNameEntries(db));
  } catch (error) {
    main.flash(errorText(error));
    return false;
  }
  const clashes = titlesAlreadyInCatalog(tracks.map((track) => track.id), entries);
  if (clashes.length > 0 && !(await main.confirm(clashQuestion(clashes, tracks.length)))) return false;
  let listId: string | null | undefined;
  const unfiled = tracks.filter((track) => track.listId === null).length;
  if (main.lists().length > 0 && unfiled > 0) {
    // The question is about the tracks without a list; the others keep theirs.
    listId = await main.askList(unfiled);
    if (listId === undefined) return false;
  }
  return moveTracksStageQueued(main, tracks.map((track) => track.id), 'catalog', listId);
}
