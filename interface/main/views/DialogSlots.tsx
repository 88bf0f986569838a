// The dialogs the main window hosts. Each mounts here while `dialogs.open`
// names it, e.g. `{dialogs.open.export && <ExportDialog … />}`, and closes
// itself with `dialogs.close(name)`.
import { MainDuplicatesPanel } from '../../duplicates/MainDuplicatesPanel';
import { ExportDialog } from '../../export/ExportDialog';
import { ImportWizardSlot } from '../../import/ImportWizardSlot';
import { SettingsSlot } from '../../settings/SettingsSlot';
import type { MainDialogs } from '../dialogs';
import { useMainWindow } from '../mainWindow';

export function DialogSlots({ dialogs }: { dialogs: MainDialogs }) {
  const main = useMainWindow();
  if (Object.keys(dialogs.open).length === 0) return null;
  const exporting = dialogs.open.export;
  return (
    <>
      {dialogs.open.duplicates && (
        <MainDuplicatesPanel focusKey={dialogs.open.duplicates.focusKey} onClose={() => dialogs.close('duplicates')} />
      )}
      {dialogs.open.settings && <SettingsSlot request={dialogs.open.settings} />}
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
