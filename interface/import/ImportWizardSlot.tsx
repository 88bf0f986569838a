// The import window as the main window hosts it: the window's catalogue and
// lists, and the result handed to `afterImport` once the window has closed.
import type { SpreadsheetFile } from '../exchange/openSpreadsheet';
import { ALL_TRACKS, UNFILED } from '../window/shownView';
import { useLoadedCatalog } from '../window/loadedCatalog';
import { useShownView } from '../window/shownView';
import { useWindowCommands } from '../window/windowCommands';
import { useDialogs } from '../window/dialogs';
import { afterImport } from './afterImport';
import { ImportWizard } from './ImportWizard';

export function ImportWizardSlot({ file, onClose }: { file: SpreadsheetFile; onClose(): void }) {
  const main = { ...useLoadedCatalog(), ...useShownView(), ...useWindowCommands(), dialogs: useDialogs() };
  const start = main.dialogs.open.importWizard?.start ?? 'pictures';
  if (!main.db) return null;
  const shown = main.view === 'lib' && main.activeList !== ALL_TRACKS && main.activeList !== UNFILED ? main.activeList : null;
  return (
    <ImportWizard
      db={main.db}
      file={file}
      lists={main.catalog.lists.filter((list) => !list.archived)}
      shownListId={shown}
      start={start}
      onCancel={onClose}
      onDone={(result) => {
        onClose();
        void afterImport(
          { db: main.db, reload: main.reload, flash: main.flash, scheduleUndo: main.scheduleUndo, dispatchEvent: (event) => window.dispatchEvent(event) },
          result,
          file.path,
        );
      }}
    />
  );
}
