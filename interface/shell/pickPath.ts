// The host's open dialog, for one file or folder.
import { callCommand } from './host';

/** The picked path, or null when the picker was cancelled. Rejects with the dialog's error. */
export function pick(options: Record<string, unknown>): Promise<string | null> {
  return callCommand<string | string[] | null>('plugin:dialog|open', { options }).then((answer) =>
    Array.isArray(answer) ? (answer[0] ?? null) : answer,
  );
}
