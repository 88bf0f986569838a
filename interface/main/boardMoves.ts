// The main window's moves of board cards (drags, menus, key steps) and stage
// renames, each a job of the write queue with one undo step.
import { translate, translatePlural } from '../i18n';
import { stageDisplayName } from '../store/tracks/stageNames';
import { uiLog } from '../shell/uiLog';
import type { CatalogDb } from '../store/db/catalogDb';
import { loadStages, type Stage } from '../store/tracks/board';
import { loadBoardOrder, planCardMoves, restoreBoardGroups, restoreBoardPlaces, stagesOfTracks, type BoardGroup } from '../store/tracks/boardMoves';
import { renameStage } from '../store/tracks/stages';
import type { UndoCommands } from '../store/undo/undoCommands';
import type { WriteQueue } from '../store/undo/writeQueue';
import type { LoadedCatalog } from '../window/loadedCatalog';
import type { WindowCommands } from '../window/windowCommands';

/** What the moves need of the main window. */
export interface BoardMoveWindow {
  db: CatalogDb | null;
  queue: WriteQueue;
  reload(): Promise<void>;
  flash(message: string): void;
  scheduleUndo: UndoCommands['scheduleUndo'];
  /** A track's title by id, for the messages. */
  titleOf(id: string): string | null;
}

/** The moves' view of the main window. */
export function boardMoveWindow(main: Pick<LoadedCatalog, 'db' | 'queue' | 'catalog'> & Pick<WindowCommands, 'reload' | 'flash' | 'scheduleUndo'>): BoardMoveWindow {
  return {
    db: main.db,
    queue: main.queue,
    reload: main.reload,
    flash: main.flash,
    scheduleUndo: main.scheduleUndo,
    titleOf: (id) => main.catalog.tracks.find((track) => track.id === id)?.title ?? null,
  };
}

export interface BoardMoveOptions {
  quiet?: boolean;
  undoText?: string;
  redoText?: string;
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

const stageName = (stage: Stage | undefined) => stageDisplayName(stage?.name ?? '');

function moveFailedText(count: number): string {
  return count === 1 ? translate('Couldn’t move the track.') : translatePlural(count, 'Couldn’t move {n} track.', 'Couldn’t move {n} tracks.');
}

/** Inside the queue already: the moves, the reload and the undo step. Answers whether anything moved. */
async function runBoardMove(main: BoardMoveWindow, db: CatalogDb, groups: readonly BoardGroup[], message: string, options: BoardMoveOptions): Promise<boolean> {
  let result: Awaited<ReturnType<typeof restoreBoardGroups>>;
  try {
    result = await restoreBoardGroups(db, groups);
  } catch (error) {
    uiLog('warn', `in progress: move failed — ${errorText(error)}`);
    main.flash(moveFailedText(new Set(groups.flatMap((group) => group.ids)).size));
    await main.reload().catch(() => undefined);
    return false;
  }
  if (!result.changed) return false;
  await main.reload();
  const { before, after } = result;
  main.scheduleUndo(
    message,
    async () => {
      await restoreBoardPlaces(db, before);
      await main.reload();
    },
    'routine',
    {
      redo: async () => {
        await restoreBoardPlaces(db, after);
        await main.reload();
      },
      quiet: options.quiet,
      undoText: options.undoText,
      redoText: options.redoText,
    },
  );
  return true;
}

/** Writes the groups' moves in the queue; a routine step when anything changed. Never rejects. */
export function applyBoardMove(main: BoardMoveWindow, groups: readonly BoardGroup[], message: string, options: BoardMoveOptions = {}): Promise<boolean> {
  const db = main.db;
  if (!db || groups.length === 0) return Promise.resolve(false);
  return main.queue.run(() => runBoardMove(main, db, groups, message, options)).catch((error: unknown) => {
    main.flash(errorText(error));
    return false;
  });
}

function reorderTexts(count: number, stage: string, title: string | null) {
  return {
    undoText: translate('Order in {stage} put back.', { stage }),
    redoText:
      count === 1 && title
        ? translate('Moved “{title}” in {stage}.', { title, stage })
        : translatePlural(count, 'Moved {n} track in {stage}.', 'Moved {n} tracks in {stage}.', { stage }),
  };
}

function movedToText(count: number, stage: string): string {
  return count === 1 ? translate('Moved to {stage}.', { stage }) : translatePlural(count, 'Moved {n} track to {stage}.', 'Moved {n} tracks to {stage}.', { stage });
}

/** Moves the board's tracks among `ids` into a stage before a card (at the end without one). Never rejects. */
export function moveCardsToStage(main: BoardMoveWindow, ids: readonly string[], stageId: string, beforeId: string | null): Promise<boolean> {
  const db = main.db;
  if (!db) return Promise.resolve(false);
  return main.queue
    .run(async () => {
      const stages = await loadStages(db);
      const stage = stages.find((known) => known.id === stageId);
      const current = await stagesOfTracks(db, ids);
      const onBoard = ids.filter((id) => current.has(id));
      if (!stage || onBoard.length === 0) return false;
      const name = stageName(stage);
      const group = [{ ids: onBoard, stageId, beforeId }];
      if (onBoard.every((id) => current.get(id) === stageId)) {
        const texts = reorderTexts(onBoard.length, name, main.titleOf(onBoard[0]!));
        return runBoardMove(main, db, group, texts.redoText, { quiet: true, ...texts });
      }
      return runBoardMove(main, db, group, movedToText(onBoard.length, name), {});
    })
    .catch((error: unknown) => {
      main.flash(errorText(error));
      return false;
    });
}

/** A keyboard step of the cards: to the next or previous stage, or one place up or down. Never rejects. */
export function stepCardsByKey(main: BoardMoveWindow, ids: readonly string[], mode: 'stage' | 'card', direction: 1 | -1): Promise<boolean> {
  const db = main.db;
  if (!db || ids.length === 0) return Promise.resolve(false);
  return main.queue
    .run(async () => {
      const stages = await loadStages(db);
      const plan = planCardMoves(await loadBoardOrder(db, stages), ids, mode, direction);
      if (!plan) return false;
      const target = stages.find((stage) => stage.id === plan.to);
      if (mode === 'stage') {
        const message = target
          ? movedToText(plan.landed, stageName(target))
          : direction === 1
            ? translatePlural(plan.landed, 'Moved {n} track to the next stage.', 'Moved {n} tracks to the next stage.')
            : translatePlural(plan.landed, 'Moved {n} track to the previous stage.', 'Moved {n} tracks to the previous stage.');
        return runBoardMove(main, db, plan.groups, message, {});
      }
      if (target) {
        const texts = reorderTexts(plan.landed, stageName(target), main.titleOf(plan.groups[0]!.ids[0]!));
        return runBoardMove(main, db, plan.groups, texts.redoText, { quiet: true, ...texts });
      }
      const redoText = translatePlural(plan.landed, 'Moved {n} track.', 'Moved {n} tracks.');
      return runBoardMove(main, db, plan.groups, redoText, { quiet: true, undoText: translate('Order put back.'), redoText });
    })
    .catch((error: unknown) => {
      uiLog('warn', `in progress: key move failed — ${errorText(error)}`);
      main.flash(errorText(error));
      return false;
    });
}

/** Renames a stage in the queue; a failure re-reads the board, says so and answers "gone". Never rejects. */
export async function renameStageQueued(main: BoardMoveWindow, stageId: string, name: string): Promise<'empty' | 'taken' | 'ok' | 'gone'> {
  const db = main.db;
  if (!db) return 'gone';
  let answer: 'empty' | 'taken' | 'ok' | 'gone';
  try {
    answer = await main.queue.run(() => renameStage(db, stageId, name));
  } catch (error) {
    main.flash(translate('Couldn’t save — {error}', { error: errorText(error) }));
    answer = 'gone';
  }
  try {
    await main.reload();
  } catch (error) {
    uiLog('warn', `in progress: reading the board after a rename — ${errorText(error)}`);
  }
  return answer;
}
