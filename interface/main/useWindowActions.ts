// The one object of the window's actions, and what calls it: the key handler,
// the native menu and the user's key bindings; with the undo card's keys.
import type { StepAvailability } from '../board/boardColumns';
import { translate } from '../i18n';
import { tightComboText } from '../kit/keyText';
import { bindingOf } from '../shortcuts/bindings';
import { useNativeMenu } from '../shortcuts/useNativeMenu';
import { useShortcuts } from '../shortcuts/useShortcuts';
import type { ShellCommands } from '../window/shellCommands';
import type { WindowMessages } from './messages';
import { actionOfCommand, createShellCommands, type BoardMove, type ShellCommandDeps } from './shellCommands';
import { useShellKeys } from './useShellKeys';

export interface WindowActionsHost {
  actions: ShellCommandDeps;
  boardShown: boolean;
  /** Which key steps the board's chosen cards allow; null without a board. */
  boardSteps: StepAvailability | null;
  messages: WindowMessages;
}

export function useWindowActions({ actions, boardShown, boardSteps, messages }: WindowActionsHost): { commands: ShellCommands; undoKeys: string | null } {
  const commands = createShellCommands(actions);
  useShortcuts();
  const undoCombo = bindingOf('undo');
  const undoKeys = undoCombo ? tightComboText(undoCombo) : null;
  // The board's moves are offered in the menu only while the board shows them.
  useNativeMenu(commands, boardShown ? boardSteps : null);

  useShellKeys(
    () => ({
      boardShown,
      narrow: actions.narrow(),
      queueBusy: messages.queue.pending > 0,
      fieldTakes: (request) => messages.arbiter.fieldTakes(request, document.activeElement),
    }),
    {
      toggleRail: actions.toggleRail,
      togglePanel: actions.togglePanel,
      narrowWindow: () => actions.flash(translate('Window is too narrow — the sidebar stays collapsed.')),
      // The desktop web view does not bind these keys to its own history itself.
      fieldStep: (request) => document.execCommand(request),
      step: (request) => void messages[request](),
      boardMove: (id) => actions.boardMove(id as BoardMove),
      run: (id) => commands[actionOfCommand[id]]?.(),
    },
    actions.viewCommands,
  );
  return { commands, undoKeys };
}
