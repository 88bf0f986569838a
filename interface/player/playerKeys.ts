// The player's eight key commands, matched against the user's bindings by
// the main window's shortcut matcher. Shift only widens the seek keys.
import { shortcutKeysOf as keysOf } from '../shortcuts/bindings';
import { matchShortcut, type KeyPress } from '../shortcuts/matchShortcut';

export type PlayerCommand =
  | 'play-pause'
  | 'seek-back'
  | 'seek-forward'
  | 'next-version'
  | 'prev-version'
  | 'next-track'
  | 'prev-track'
  | 'hide-player';

/** The player's commands, matched by the player rather than the main window. */
export const PLAYER_COMMANDS: readonly PlayerCommand[] = [
  'play-pause',
  'seek-back',
  'seek-forward',
  'next-version',
  'prev-version',
  'next-track',
  'prev-track',
  'hide-player',
];
const SEEK_COMMANDS: readonly PlayerCommand[] = ['seek-back', 'seek-forward'];

/** The command's keys as people read them ("Alt + ↓"), or null. */
export function shortcutKeysOf(command: PlayerCommand): string | null {
  return keysOf(command);
}

/** The player command a key press triggers, or null. */
export function matchPlayerKey(event: KeyboardEvent): PlayerCommand | null {
  const press: KeyPress = {
    code: event.code,
    key: event.key,
    ctrlKey: event.ctrlKey,
    metaKey: event.metaKey,
    altKey: event.altKey,
    shiftKey: event.shiftKey,
    target: event.target,
  };
  const command = matchShortcut(press, PLAYER_COMMANDS) ?? (event.shiftKey ? matchShortcut({ ...press, shiftKey: false }, SEEK_COMMANDS) : null);
  return command as PlayerCommand | null;
}
