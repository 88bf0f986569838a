// What the window's stage changes and track operations reach of it, built
// from the window's parts and read at the moment each one runs.
import type { BoardHandles } from '../board/InProgressBoard';
import type { Confirm } from '../kit/ConfirmProvider';
import { playerStore } from '../player/playerStore';
import type { CatalogState } from '../store/catalog/reloadCatalog';
import type { CatalogDb } from '../store/db/catalogDb';
import type { MainDialogs } from '../window/dialogs';
import { ALL_TRACKS } from '../window/shownView';
import type { ViewCommands } from '../window/windowCommands';
import type { WindowMessages } from './messages';
import type { StageChangeWindow } from './stageChange';
import type { useShownState } from './useShownState';
import type { OperationsHost } from './windowOperations';

export interface WindowParts {
  db: CatalogDb | null;
  messages: WindowMessages;
  reload(): Promise<void>;
  confirm: Confirm;
  dialogs: MainDialogs;
  /** The loaded catalogue as it is now. */
  catalog(): CatalogState;
  shown: ReturnType<typeof useShownState>;
  board: { current: BoardHandles | null };
  markedReadyOnBoard(): void;
  viewCommands(): ViewCommands | null;
  viewTitle(): string;
}

const titleOf = (parts: WindowParts, id: string) => parts.catalog().tracks.find((track) => track.id === id)?.title ?? null;

export function stageChangeWindowOf(parts: WindowParts): StageChangeWindow {
  const { shown, board } = parts;
  return {
    db: parts.db,
    queue: parts.messages.queue,
    reload: parts.reload,
    flash: parts.messages.flash,
    scheduleUndo: parts.messages.scheduleUndo,
    titleOf: (id) => titleOf(parts, id),
    confirm: parts.confirm,
    tracks: () => parts.catalog().tracks,
    lists: () => parts.catalog().lists,
    askList: (count) => new Promise((answer) => parts.dialogs.show('fileIntoList', { count, answer })),
    boardOrder: () => (shown.viewRef.current === 'wip' ? (board.current?.shownIds() ?? null) : null),
    neighbourOf: (id) => board.current?.neighbourOf(id) ?? null,
    selectedTrackId: () => shown.selectedRef.current,
    selectTrack: (id) => shown.setSelectedTrackId(id),
    clearBoardSelection: () => board.current?.clearSelection(),
    markedReadyOnBoard: parts.markedReadyOnBoard,
  };
}

export function operationsHostOf(parts: WindowParts): OperationsHost {
  const { shown } = parts;
  return {
    db: parts.db,
    confirm: parts.confirm,
    flash: parts.messages.flash,
    scheduleUndo: parts.messages.scheduleUndo,
    reload: parts.reload,
    clearViewSelection: () => parts.viewCommands()?.clearSelection?.(),
    selectedTrackId: () => shown.selectedRef.current,
    setSelectedTrack: (id) => {
      shown.selectedRef.current = id;
      shown.setSelectedTrackId(id);
      shown.setPanel((was) => (id === null ? { pinned: false, hidden: false } : { ...was, hidden: false }));
    },
    startRename: shown.setRenameTrackId,
    forgetInPlayer: (ids) => playerStore.forget(ids),
    trackTitle: (id) => titleOf(parts, id) ?? '',
    listName: (id) => parts.catalog().lists.find((list) => list.id === id)?.name ?? null,
    dialogs: parts.dialogs,
    viewCommands: parts.viewCommands,
    viewTitle: parts.viewTitle,
    leaveList: (listId) => shown.setActiveList((was) => (was === listId ? ALL_TRACKS : was)),
    showAllTracksView: () => {
      shown.setView('lib');
      shown.setActiveList(ALL_TRACKS);
    },
    openView: shown.openView,
  };
}
