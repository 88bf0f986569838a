// Where the In progress board mounts; it reads the window through its contexts.
import { memo, useEffect, useRef } from 'react';
import { BoardPlayButton } from '../../board/BoardPlayButton';
import { InProgressBoard, type BoardHandles } from '../../board/InProgressBoard';
import { translate } from '../../i18n';
import { callCommand } from '../../shell/host';
import { boardMoveWindow, moveCardsToStage, renameStageQueued, stepCardsByKey } from '../boardMoves';
import type { StepAvailability } from '../../board/boardColumns';
import { useDialogs } from '../../window/dialogs';
import { useLoadedCatalog } from '../../window/loadedCatalog';
import { useShownView } from '../../window/shownView';
import { useWindowCommands } from '../../window/windowCommands';
import { seedBoard } from '../seedBoard';

/** What only the main window takes from the board: its handles for the key moves, and which moves they allow. */
export interface BoardSlotProps {
  onHandles(handles: BoardHandles | null): void;
  onStepAvailability(steps: StepAvailability | null): void;
}

// Memoised: it re-renders for the contexts it reads and its props only.
export const BoardSlot = memo(function BoardSlot({ onHandles, onStepAvailability }: BoardSlotProps) {
  const main = { ...useLoadedCatalog(), ...useShownView(), ...useWindowCommands(), dialogs: useDialogs() };
  const { db, setViewCommands, reportBoardShown } = main;
  const handles = useRef<BoardHandles | null>(null);
  const latest = useRef(main);
  latest.current = main;

  // Showing the board seeds what a catalogue lacks and re-reads when that wrote anything.
  useEffect(() => {
    if (!db) return;
    void seedBoard(db).then((written) => {
      if (written) void main.reload();
    });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [db]);

  // The window's track commands act on the selection, else the focused card, else the open track.
  useEffect(() => {
    const withChosen = (act: (ids: string[]) => void) => () => {
      const ids = handles.current?.chosenIds() ?? [];
      if (ids.length === 0) latest.current.flash(translate('Pick a track first — tick it or open it.'));
      else act(ids);
    };
    setViewCommands({
      duplicate: withChosen((ids) => void latest.current.operations.duplicateTracks(ids)),
      deleteTracks: withChosen((ids) => void latest.current.operations.deleteTracks(ids)),
      find: () => handles.current?.focusSearch(),
      selectedTrackIds: () => handles.current?.selectedIds() ?? [],
      shownTrackIds: () => handles.current?.shownIds() ?? [],
      clearSelection: () => handles.current?.clearSelection(),
    });
    return () => {
      setViewCommands(null);
      reportBoardShown(null);
    };
  }, [setViewCommands, reportBoardShown]);

  const moves = boardMoveWindow(main);

  return (
    <InProgressBoard
      tracks={main.boardTracks}
      stages={main.catalog.stages}
      openTrackId={main.selectedTrackId}
      onSelectTrack={(id) => id !== main.selectedTrackId && main.selectTrack(id)}
      onMarkReady={(ids) => void main.setTracksStage(ids, 'catalog')}
      onDuplicate={(ids) => void main.operations.duplicateTracks(ids)}
      onDelete={(ids) => void main.operations.deleteTracks(ids)}
      onOpenStages={() => main.openSettings('inprogress')}
      onAddInStage={(stageId) => main.dialogs.show('addTrack', { fromLibrary: false, listId: null, stageId })}
      onMoveToStage={(ids, stageId, beforeId) => moveCardsToStage(moves, ids, stageId, beforeId)}
      onMoveToList={(ids, listId) => void main.operations.moveTracksToList(ids, listId)}
      listName={(id) => main.catalog.lists.find((list) => list.id === id)?.name ?? null}
      onStep={(ids, mode, direction) => stepCardsByKey(moves, ids, mode, direction)}
      onStepAvailability={onStepAvailability}
      onRenameStage={(stageId, name) => renameStageQueued(moves, stageId, name)}
      onShowFiles={(track) =>
        track.folderPath && void callCommand('open_path', { path: track.folderPath }).catch(() => main.flash(translate("Couldn't open the folder — it may have moved.")))
      }
      onToast={main.flash}
      onShownChange={reportBoardShown}
      onHandles={(next) => {
        handles.current = next;
        onHandles(next);
      }}
      cardExtra={(track) => db && track.playable && <BoardPlayButton db={db} track={track} toast={main.flash} />}
    />
  );
});
