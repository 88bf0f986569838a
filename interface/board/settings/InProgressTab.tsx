// The settings window's "In progress" tab: the board settings with the main
// window's write queue, so that their writes and the board's moves take turns.
import { useLoadedCatalog } from '../../window/loadedCatalog';
import type { CatalogDb } from '../../store/db/catalogDb';
import type { UndoCommands } from '../../store/undo/undoCommands';
import { InProgressSettings } from './InProgressSettings';

export interface InProgressTabProps {
  db: CatalogDb;
  flash(text: string): void;
  onChanged(): void;
  scheduleUndo: UndoCommands['scheduleUndo'];
  dataVersion: number;
}

export function InProgressTab({ db, flash, onChanged, scheduleUndo, dataVersion }: InProgressTabProps) {
  const { queue } = useLoadedCatalog();
  return <InProgressSettings db={db} queue={queue} dataVersion={dataVersion} changed={onChanged} toast={flash} scheduleUndo={scheduleUndo} />;
}
