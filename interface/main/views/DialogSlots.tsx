// The dialogs the main window hosts. Each mounts here while `dialogs.open`
// names it, e.g. `{dialogs.open.export && <ExportDialog … />}`, and closes
// itself with `dialogs.close(name)`.
import { ImportWizardSlot } from '../../import/ImportWizardSlot';
import type { MainDialogs } from '../dialogs';

export function DialogSlots({ dialogs }: { dialogs: MainDialogs }) {
  if (Object.keys(dialogs.open).length === 0) return null;
  return <>{dialogs.open.importWizard && <ImportWizardSlot file={dialogs.open.importWizard.file} onClose={() => dialogs.close('importWizard')} />}</>;
}
