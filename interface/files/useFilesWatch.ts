// The main window's files watch, running while its catalogue is open: every
// reported change reloads the catalogue, tells the disks-changed subscribers
// and the player and, with a summary, goes on the undo stack as a routine step.
import { useEffect, useRef } from 'react';
import { playerStore } from '../player/playerStore';
import type { CatalogDb } from '../store/db/catalogDb';
import type { UndoKind, UndoOptions } from '../store/undo/undoCommands';
import { notifyDisksChanged } from './disksChanged';
import { startFilesWatch } from './filesWatch';

export interface FilesWatchWindow {
  reload(): Promise<void>;
  scheduleUndo(message: string, undo: () => Promise<void>, kind: UndoKind, options?: UndoOptions): void;
}

export function useFilesWatch(db: CatalogDb | null, window: FilesWatchWindow): void {
  const latest = useRef(window);
  latest.current = window;

  useEffect(() => {
    if (!db) return;
    const reloading = (step: () => Promise<void>) => async () => {
      await step();
      await latest.current.reload();
      notifyDisksChanged();
    };
    return startFilesWatch({
      db,
      onChanged: (summary, trackIds, undo, redo) => {
        void latest.current.reload();
        notifyDisksChanged();
        const playing = playerStore.get().trackId;
        if (playing !== null && trackIds.includes(playing)) void playerStore.filesChanged(playing);
        else void playerStore.recheck();
        if (summary !== null) latest.current.scheduleUndo(summary.replace(/\.$/, ''), reloading(undo), 'routine', { redo: reloading(redo) });
      },
      onReread: ({ line, undo, redo }) => {
        void latest.current.reload();
        void playerStore.recheck();
        latest.current.scheduleUndo(line, reloading(undo), 'routine', { redo: reloading(redo) });
      },
    });
  }, [db]);
}
