// The main window's key handler: every command of the table except those
// other parts handle themselves, with the board's keys only on the board.
import { PLAYER_COMMANDS } from '../player/playerKeys';
import { throttleByKey } from '../shell/throttle';
import { noteKeyRun } from '../shortcuts/keyGuard';
import { matchShortcut, type KeyPress } from '../shortcuts/matchShortcut';
import { shortcutTable } from '../shortcuts/shortcutTable';

/** Commands whose keys the views, the zoom keys and the player handle themselves. */
export const shellSkipKeys: readonly string[] = [
  'find',
  'select-all',
  'duplicate',
  'delete',
  'zoom-in',
  'zoom-out',
  'zoom-reset',
  ...PLAYER_COMMANDS,
];

export const boardKeys: readonly string[] = ['stage-next', 'stage-prev', 'card-up', 'card-down'];

export const shellKeyIds: readonly string[] = shortcutTable.map((command) => command.id).filter((id) => !shellSkipKeys.includes(id));

export interface ShellKeyPress extends KeyPress {
  repeat: boolean;
  preventDefault(): void;
}

export interface ShellKeySituation {
  boardShown: boolean;
  narrow: boolean;
  /** Jobs wait in the write queue. */
  queueBusy: boolean;
  /** The focused field's own history takes this undo or redo. */
  fieldTakes(request: 'undo' | 'redo'): boolean;
}

export interface ShellKeyActions {
  toggleRail(): void;
  togglePanel(): void;
  narrowWindow(): void;
  /** The web view's own text undo or redo in the focused field. */
  fieldStep(request: 'undo' | 'redo'): void;
  /** Undo or redo from a key: run at once, the time of the key noted. */
  step(request: 'undo' | 'redo'): void;
  boardMove(id: string): void;
  /** Any other command, by its id. */
  run(id: string): void;
}

/** Handles one key press of the main window; `match` is the matcher (the table's by default). */
export function handleShellKey(
  press: ShellKeyPress,
  situation: ShellKeySituation,
  actions: ShellKeyActions,
  match: (press: KeyPress, ids: readonly string[]) => string | null = matchShortcut,
): void {
  const id = match(press, shellKeyIds);
  if (!id) return;
  if (boardKeys.includes(id) && !situation.boardShown) return;
  press.preventDefault();
  // The menu's item for the same key stands down for a moment.
  if (id === 'undo' || id === 'redo' || boardKeys.includes(id)) noteKeyRun(id);
  // The field's own typing history comes first.
  if ((id === 'undo' || id === 'redo') && situation.fieldTakes(id)) {
    actions.fieldStep(id);
    return;
  }
  if (id === 'sidebar-tab') {
    if (situation.narrow) actions.narrowWindow();
    else actions.toggleRail();
  } else if (id === 'panel-tab') actions.togglePanel();
  else if (id === 'undo' || id === 'redo') actions.step(id);
  else if (boardKeys.includes(id)) {
    // Held keys must not pile moves up behind a busy queue.
    if (!(press.repeat && situation.queueBusy)) actions.boardMove(id);
  } else throttleByKey(id, () => actions.run(id));
}
