// The track keys the shown view answers: search, select all, duplicate and
// delete, each on the view's own command handle.
import { throttleByKey } from '../shell/throttle';
import type { ViewCommands } from '../window/windowCommands';
import { matchShortcut, type KeyPress } from '../shortcuts/matchShortcut';

export const viewKeyIds: readonly string[] = ['find', 'select-all', 'duplicate', 'delete'];

const HANDLE_OF: Readonly<Record<string, 'find' | 'selectAll' | 'duplicate' | 'deleteTracks'>> = {
  find: 'find',
  'select-all': 'selectAll',
  duplicate: 'duplicate',
  delete: 'deleteTracks',
};

export interface ViewKeyPress extends KeyPress {
  preventDefault(): void;
}

/**
 * Runs the view's command for the press; a view without that command leaves
 * the key to the page. `match` is the matcher (the table's by default).
 */
export function handleViewKey(
  press: ViewKeyPress,
  view: ViewCommands | null,
  match: (press: KeyPress, ids: readonly string[]) => string | null = matchShortcut,
): void {
  const id = match(press, viewKeyIds);
  const handle = id ? view?.[HANDLE_OF[id]] : undefined;
  if (!id || !handle) return;
  press.preventDefault();
  if (id === 'find') throttleByKey(id, () => handle());
  else handle();
}
