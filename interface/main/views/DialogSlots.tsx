// The dialogs the main window hosts. Each mounts here while `dialogs.open`
// names it, e.g. `{dialogs.open.export && <ExportDialog … />}`, and closes
// itself with `dialogs.close(name)`.
import { MainDuplicatesPanel } from '../../duplicates/MainDuplicatesPanel';
import { ExportDialog } from '../../export/ExportDialog';
import { FolderScanWindow } from '../../files/FolderScanWindow';
import { ImportWizardSlot } from '../../import/ImportWizardSlot';
import { SettingsSlot } from '../../settings/SettingsSlot';
import { ImportIntroSlot, SetupSlot } from '../../onboarding/OnboardingSlots';
import type { MainDialogs } from '../../window/dialogs';
import { useLoadedCatalog } from '../../window/loadedCatalog';
import { useWindowCommands } from '../../window/windowCommands';
import { AddTrackDialog } from '../../board/add/AddTrackDialog';
import { FileIntoListDialog } from '../../lists/FileIntoListDialog';
import { UNFILED } from '../../window/shownView';
import { ListDialogSlots } from './ListDialogSlots';
import { RelinkDialog } from '../../files/moved/RelinkDialog';
import { findMovedFoldersIn } from '../../files/moved/MovedFoldersSlot';

export function DialogSlots({ dialogs }: { dialogs: MainDialogs }) {
  const main = { ...useLoadedCatalog(), ...useWindowCommands() };
  if (Object.keys(dialogs.open).length === 0) return null;
  const exporting = dialogs.open.export;
  const adding = dialogs.open.addTrack;
  const filing = dialogs.open.fileIntoList;
  return (
    <>
      {dialogs.open.duplicates && (
        <MainDuplicatesPanel focusKey={dialogs.open.duplicates.focusKey} onClose={() => dialogs.close('duplicates')} />
      )}
      {dialogs.open.settings && <SettingsSlot request={dialogs.open.settings} />}
      {adding && main.db && (
        <AddTrackDialog
          db={main.db}
          lists={main.catalog.lists}
          stages={main.catalog.stages}
          tracks={main.catalog.tracks}
          nameIndex={main.nameIndex()}
          defaultList={adding.listId}
          targetStage={adding.stageId ?? null}
          origin={{ fromCatalog: adding.fromLibrary && !adding.stageId, openList: adding.listId }}
          onAdded={(id, stage, listId) =>
            void main.reload().then(() => {
              if (stage === 'catalog') main.openView('lib', listId ?? UNFILED);
              else main.openView('wip');
              main.selectTrack(id);
            })
          }
          onClose={() => dialogs.close('addTrack')}
        />
      )}
      {filing && (
        <FileIntoListDialog
          count={filing.count}
          lists={main.catalog.lists.filter((list) => !list.archived)}
          onAnswer={(listId) => {
            dialogs.close('fileIntoList');
            filing.answer(listId);
          }}
        />
      )}
      {dialogs.open.relink && main.db && (
        <RelinkDialog
          db={main.db}
          source={dialogs.open.relink.source}
          onClose={() => {
            dialogs.close('relink');
            dialogs.open.relink?.onClosed?.();
          }}
          onChanged={() => void main.reload()}
          onScheduleUndo={main.scheduleUndo}
          onFlash={main.flash}
          onFindFiles={() => void findMovedFoldersIn(dialogs, main.flash)}
        />
      )}
      <ListDialogSlots dialogs={dialogs} />
      <SetupSlot />
      <ImportIntroSlot />
      {dialogs.open.folderScan && main.db && (
        <FolderScanWindow
          db={main.db}
          scope={dialogs.open.folderScan.scope ?? 'folder'}
          path={dialogs.open.folderScan.path}
          startGroup={dialogs.open.folderScan.startGroup}
          tickNew={dialogs.open.folderScan.tickNew}
          lists={main.catalog.lists}
          onClose={() => {
            dialogs.close('folderScan');
            dialogs.open.folderScan?.onClosed?.();
          }}
          onChanged={() => void main.reload()}
          onScheduleUndo={main.scheduleUndo}
          onFlash={main.flash}
          // From the Files tab the folder is a music folder already and the tab reads again itself.
          onDone={({ newIds, linked }) => !dialogs.open.folderScan?.onClosed && main.folderScanDone(dialogs.open.folderScan!.path, newIds.length + linked > 0)}
        />
      )}
      {dialogs.open.importWizard && <ImportWizardSlot file={dialogs.open.importWizard.file} onClose={() => dialogs.close('importWizard')} />}
      {exporting && main.db && (
        <ExportDialog
          db={main.db}
          lists={main.catalog.lists}
          initialScope={exporting.scope}
          initialListIds={exporting.listIds}
          scopeInput={{ viewIds: exporting.viewIds, selectionIds: exporting.selectionIds }}
          viewLabel={exporting.viewLabel}
          viewFiltered={exporting.viewFiltered}
          onClose={() => dialogs.close('export')}
          onToast={main.flash}
        />
      )}
    </>
  );
}
