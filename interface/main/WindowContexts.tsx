// The four contexts the window offers its areas, around what it shows.
import type { ReactNode } from 'react';
import { DialogsContext, type MainDialogs } from '../window/dialogs';
import { LoadedCatalogContext, type LoadedCatalog } from '../window/loadedCatalog';
import { ShownViewContext, type ShownView } from '../window/shownView';
import { WindowCommandsContext, type WindowCommands } from '../window/windowCommands';

export interface WindowContextsProps {
  commands: WindowCommands;
  loaded: LoadedCatalog;
  shown: ShownView;
  dialogs: MainDialogs;
  children: ReactNode;
}

export function WindowContexts({ commands, loaded, shown, dialogs, children }: WindowContextsProps) {
  return (
    <WindowCommandsContext.Provider value={commands}>
      <LoadedCatalogContext.Provider value={loaded}>
        <ShownViewContext.Provider value={shown}>
          <DialogsContext.Provider value={dialogs}>{children}</DialogsContext.Provider>
        </ShownViewContext.Provider>
      </LoadedCatalogContext.Provider>
    </WindowCommandsContext.Provider>
  );
}
