// Opening a file or folder the catalogue names, with a notice when it is gone.
import { translate } from '../../i18n';
import { callCommand } from '../../shell/host';

/** Opens the path with its application; a failure shows the notice and is otherwise dropped. */
export async function openPathOrWarn(path: string, notice: (message: string) => void): Promise<void> {
  try {
    await callCommand('open_path', { path });
  } catch {
    notice(translate('That file or folder has moved, or the drive is not connected.'));
  }
}
