// Where the In progress board mounts; it reads the window through useMainWindow.
import { useEffect } from 'react';
import { InProgressBoard } from '../../board/InProgressBoard';
import { translate } from '../../i18n';
import { callCommand } from '../../shell/host';
import { boardMoveWindow, moveCardsToStage, renameStageQueued, stepCardsByKey } from '../boardMoves';
import { useMainWindow } from '../mainWindow';
import { seedBoard } from '../seedBoard';

export function BoardSlot() {
  const main = useMainWindow();
  const { db } = main;

  // Showing the board seeds what a catalogue lacks and re-reads when that wrote anything.
  useEffect(() => {
    if (!db) return;
    void seedBoard(db).then((written) => {
      if (written) void main.reload();
    });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [db]);

  const moves = boardMoveWindow(main);

  return (
    <InProgressBoard
      tracks={main.boardTracks}
      stages={main.catalog.stages}
      openTrackId={main.selectedTrackId}
      onSelectTrack={(id) => id !== main.selectedTrackId && main.selectTrack(id)}
      onMarkReady={(ids) => void main.setTracksStage(ids, 'catalog')}
      onOpenStages={() => main.openSettings('inprogress')}
      onAddInStage={(stageId) => main.dialogs.show('addTrack', { fromLibrary: false, listId: null, stageId })}
      onMoveToStage={(ids, stageId, beforeId) => moveCardsToStage(moves, ids, stageId, beforeId)}
      onStep={(ids, mode, direction) => stepCardsByKey(moves, ids, mode, direction)}
      onStepAvailability={main.setBoardSteps}
      onRenameStage={(stageId, name) => renameStageQueued(moves, stageId, name)}
      onShowFiles={(track) =>
        track.folderPath && void callCommand('open_path', { path: track.folderPath }).catch(() => main.flash(translate("Couldn't open the folder — it may have moved.")))
      }
      onToast={main.flash}
      onHandles={main.setBoardHandles}
    />
  );
}
