// The settings window as the main window hosts it: the window's actions
// handed to the tabs, and the tab each request asks for.
import { useEffect, useState } from 'react';
import type { DialogArguments } from '../window/dialogs';
import { useLoadedCatalog } from '../window/loadedCatalog';
import { useWindowCommands } from '../window/windowCommands';
import { useDialogs } from '../window/dialogs';
import { pickTrackFolder } from '../files/pickTrackFolder';
import { SettingsDialog } from './SettingsDialog';
import { isSettingsTab, lastSettingsTab } from './settingsTabs';

export function SettingsSlot({ request }: { request: DialogArguments['settings'] }) {
  const main = { ...useLoadedCatalog(), ...useWindowCommands(), dialogs: useDialogs() };
  const { dialogs, flash } = main;
  const [linkRequest, setLinkRequest] = useState(0);
  const initialTab = isSettingsTab(request.tab) ? request.tab : lastSettingsTab();

  // Every request that asks for linking raises the counter, the first one included.
  useEffect(() => {
    if (request.linkRequest) setLinkRequest((count) => count + 1);
  }, [request]);

  const close = () => dialogs.close('settings');
  return (
    <SettingsDialog
      db={main.db}
      initialTab={initialTab}
      onChanged={() => void main.reload()}
      onClose={close}
      onImport={() => {
        close();
        main.pickSpreadsheet('pictures');
      }}
      onScanFolder={() => {
        close();
        void pickTrackFolder(flash).then((path) => path && dialogs.show('folderScan', { path }));
      }}
      onRunSetup={() => {
        close();
        dialogs.show('setup', { step: 1, again: true });
      }}
      onExport={() => {
        close();
        dialogs.show('export', { scope: 'all', listIds: [], viewIds: null, selectionIds: [], viewLabel: '', viewFiltered: false });
      }}
      onClearCatalog={() => dialogs.show('clearCatalog', {})}
      flash={flash}
      scheduleUndo={main.scheduleUndo}
      onShowTracksWithoutFiles={() => main.openView('lib')}
      linkRequest={linkRequest}
      dataVersion={main.dataVersion}
      openFolderScan={({ scope, path = '', startGroup, tickNew }, onClosed) => dialogs.show('folderScan', { path, scope, startGroup, tickNew, onClosed })}
      openRelink={(source, onClosed) => dialogs.show('relink', { source, onClosed })}
    />
  );
}
