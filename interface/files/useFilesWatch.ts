// The main window's files watch, running while its catalogue is open: every
// reported change reloads the catalogue, tells the disks-changed subscribers
// and, with a summary, goes on the undo stack as a routine step.
import { useEffect, useRef } from 'react';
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
      onChanged: (summary, _trackIds, undo, redo) => {
        void latest.current.reload();
        notifyDisksChanged();
        if (summary !== null) latest.current.scheduleUndo(summary.replace(/\.$/, ''), reloading(undo), 'routine', { redo: reloading(redo) });
      },
      onReread: ({ line, undo, redo }) => {
        void latest.current.reload();
        latest.current.scheduleUndo(line, reloading(undo), 'routine', { redo: reloading(redo) });
      },
    });
  }, [db]);
}
