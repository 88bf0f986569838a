// The player's eight key commands with their standard keys, matched the way
// the main window's shortcuts are: a bare key never fires while the user
// types or while a dialog or menu is open.
import { comboText } from '../kit/keyText';
import { usesCtrlKeys } from '../shell/platform';

export type PlayerCommand =
  | 'play-pause'
  | 'seek-back'
  | 'seek-forward'
  | 'next-version'
  | 'prev-version'
  | 'next-track'
  | 'prev-track'
  | 'hide-player';

/** Combos are modifier glyphs in the order ⌃ ⌥ ⇧ ⌘, then one key name; Ctrl plays ⌘'s part outside macOS. */
const PLAYER_KEYS: Record<PlayerCommand, { combo: string; typing: boolean }> = {
  'play-pause': { combo: 'Space', typing: false },
  'seek-back': { combo: '←', typing: false },
  'seek-forward': { combo: '→', typing: false },
  'next-version': { combo: '⌥↓', typing: false },
  'prev-version': { combo: '⌥↑', typing: false },
  'next-track': { combo: '⌘↓', typing: false },
  'prev-track': { combo: '⌘↑', typing: false },
  'hide-player': { combo: '⌥⌘P', typing: true },
};

const PLAYER_COMMANDS = Object.keys(PLAYER_KEYS) as PlayerCommand[];

/** The command's keys as people read them ("Alt + Down"), or null. */
export function shortcutKeysOf(command: PlayerCommand): string | null {
  return comboText(PLAYER_KEYS[command].combo);
}

const CODE_KEYS: Record<string, string> = {
  Space: 'Space',
  ArrowLeft: '←',
  ArrowRight: '→',
  ArrowUp: '↑',
  ArrowDown: '↓',
};

function keyName(event: KeyboardEvent): string | null {
  if (CODE_KEYS[event.code]) return CODE_KEYS[event.code];
  if (/^Key[A-Z]$/.test(event.code)) return event.code.slice(3);
  if (event.key === ' ') return 'Space';
  return event.key.length === 1 ? event.key.toUpperCase() : null;
}

/** The event's combo; Shift left out when asked (the seek keys take Shift as "further"). */
export function comboOfEvent(event: KeyboardEvent, withShift = true): string | null {
  const key = keyName(event);
  if (!key) return null;
  const command = usesCtrlKeys ? event.ctrlKey : event.metaKey;
  const control = !usesCtrlKeys && event.ctrlKey;
  return `${control ? '⌃' : ''}${event.altKey ? '⌥' : ''}${withShift && event.shiftKey ? '⇧' : ''}${command ? '⌘' : ''}${key}`;
}

/** A text area, editable text, or an input that takes typing. */
export function isTypingTarget(element: Element | null): boolean {
  if (!(element instanceof HTMLElement)) return false;
  if (element.isContentEditable || element instanceof HTMLTextAreaElement) return true;
  return element instanceof HTMLInputElement && !['checkbox', 'radio', 'range', 'button', 'submit'].includes(element.type);
}

const OPEN_OVERLAY = '[role="dialog"], [role="alertdialog"], [role="menu"]';

/** The player command a key press triggers, or null. */
export function matchPlayerKey(event: KeyboardEvent): PlayerCommand | null {
  for (const withShift of [true, false]) {
    const combo = comboOfEvent(event, withShift);
    const command = PLAYER_COMMANDS.find((id) => PLAYER_KEYS[id].combo === combo);
    if (!command) continue;
    // Only the seek keys take Shift on top of their own keys.
    if (!withShift && command !== 'seek-back' && command !== 'seek-forward') return null;
    const typing = isTypingTarget(event.target as Element | null);
    const bare = !/[⌃⌥⌘]/.test(PLAYER_KEYS[command].combo);
    if (bare && (typing || document.querySelector(OPEN_OVERLAY))) return null;
    if (typing && !PLAYER_KEYS[command].typing) return null;
    return command;
  }
  return null;
}
