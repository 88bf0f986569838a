// Which command a key press triggers: the event's combos tried against the
// effective bindings, with the rules for typing and open dialogs.
import { usesCtrlKeys } from '../shell/platform';
import { bindingOf, isRecordingShortcut } from './bindings';
import { shortcutCommand, shortcutTable } from './shortcutTable';

/** The parts of a key event the matcher reads. */
export interface KeyPress {
  code: string;
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  target?: EventTarget | null;
}

const CODE_NAMES: Record<string, string> = {
  Equal: '=',
  Minus: '-',
  Comma: ',',
  Period: '.',
  Slash: '/',
  Backslash: '\\',
  BracketLeft: '[',
  BracketRight: ']',
  Semicolon: ';',
  Quote: "'",
  Backquote: '`',
  Backspace: '⌫',
  Delete: '⌦',
  Enter: '↵',
  NumpadEnter: '↵',
  Tab: 'Tab',
  Space: 'Space',
  Escape: 'Esc',
  ArrowUp: '↑',
  ArrowDown: '↓',
  ArrowLeft: '←',
  ArrowRight: '→',
  Home: 'Home',
  End: 'End',
  PageUp: 'Page Up',
  PageDown: 'Page Down',
  NumpadAdd: '=',
  NumpadSubtract: '-',
};

// Key values of their own; named keys ("Tab", "ArrowUp") are spelt as their codes.
const KEY_VALUE_NAMES: Record<string, string> = { '+': '=', _: '-', '−': '-', ' ': 'Space' };

const MODIFIER_CODES = ['Shift', 'Control', 'Alt', 'Meta', 'OS', 'CapsLock', 'Fn'];
const MODIFIER_KEYS = ['Shift', 'Control', 'Alt', 'Meta'];

export function keyNameFromCode(code: string): string | null {
  const letter = /^Key([A-Z])$/.exec(code);
  if (letter) return letter[1];
  const digit = /^(?:Digit|Numpad)([0-9])$/.exec(code);
  if (digit) return digit[1];
  if (/^F([1-9]|1[0-2])$/.test(code)) return code;
  return CODE_NAMES[code] ?? null;
}

export function keyNameFromValue(key: string): string | null {
  if (key === 'Dead' || key === 'Unidentified') return null;
  if (KEY_VALUE_NAMES[key]) return KEY_VALUE_NAMES[key];
  if (/^[A-Z][a-z]/.test(key) && CODE_NAMES[key]) return CODE_NAMES[key];
  if (/^F([1-9]|1[0-2])$/.test(key)) return key;
  return [...key].length === 1 ? key.toUpperCase() : null;
}

function isLoneModifier(press: KeyPress): boolean {
  return MODIFIER_CODES.some((prefix) => press.code.startsWith(prefix)) || MODIFIER_KEYS.includes(press.key);
}

/** The modifier glyphs of a press in combo order. */
function modifiersOf(press: KeyPress, ctrlKeys: boolean): string {
  const control = !ctrlKeys && press.ctrlKey;
  const command = ctrlKeys ? press.ctrlKey : press.metaKey;
  return `${control ? '⌃' : ''}${press.altKey ? '⌥' : ''}${press.shiftKey ? '⇧' : ''}${command ? '⌘' : ''}`;
}

/** The combo a press records, or null for a lone modifier or an unnamed key. */
export function comboOfPress(press: KeyPress, ctrlKeys: boolean = usesCtrlKeys): string | null {
  if (isLoneModifier(press)) return null;
  const key = keyNameFromCode(press.code) ?? keyNameFromValue(press.key);
  return key ? modifiersOf(press, ctrlKeys) + key : null;
}

/** The combos a press may mean, in the order they are tried. */
export function candidateCombos(press: KeyPress, ctrlKeys: boolean = usesCtrlKeys): string[] {
  const modifiers = modifiersOf(press, ctrlKeys);
  const keys = [keyNameFromCode(press.code), keyNameFromValue(press.key)].filter((key): key is string => key !== null);
  const combos = [...new Set(keys)].map((key) => modifiers + key);
  // Shift with "=" still means "=" (the plus sign sits on it).
  if (press.shiftKey && keys.includes('=')) combos.push(...combos.filter((combo) => combo.endsWith('=')).map((combo) => combo.replace('⇧', '')));
  if (!ctrlKeys && press.ctrlKey && !press.metaKey) combos.push(...combos.map((combo) => combo.replace('⌃', '').replace(/([⌥⇧]*)(.*)/, '$1⌘$2')));
  return [...new Set(combos)];
}

/** An element that takes typing: a text area, a content-editable element or a text-like input. */
export function isTypingTarget(element: unknown): boolean {
  if (!element || typeof element !== 'object') return false;
  const node = element as { tagName?: string; type?: string; isContentEditable?: boolean };
  const tag = (node.tagName ?? '').toUpperCase();
  if (tag === 'TEXTAREA' || node.isContentEditable) return true;
  if (tag !== 'INPUT') return false;
  return !['checkbox', 'radio', 'range', 'button', 'submit'].includes((node.type ?? 'text').toLowerCase());
}

/** Whether a dialog, an alert dialog or a menu is open on the page of the target. */
function overlayOpen(target: EventTarget | null | undefined): boolean {
  const doc = (target as Node | null | undefined)?.ownerDocument ?? (typeof document === 'undefined' ? null : document);
  return !!doc?.querySelector('[role="dialog"], [role="alertdialog"], [role="menu"]');
}

export interface MatchSituation {
  typing: boolean;
  overlay: boolean;
}

const hasHeldModifier = (combo: string) => /[⌘⌃⌥]/.test(combo);

/**
 * The command the press triggers among `ids` (the whole table when none),
 * or null. `situation` defaults to what the event's page says.
 */
export function matchShortcut(
  press: KeyPress,
  ids: readonly string[] | null = null,
  ctrlKeys: boolean = usesCtrlKeys,
  situation: MatchSituation = { typing: isTypingTarget(press.target), overlay: overlayOpen(press.target) },
): string | null {
  if (isRecordingShortcut()) return null;
  const order = ids ?? shortcutTable.map((command) => command.id);
  for (const combo of candidateCombos(press, ctrlKeys)) {
    const id = order.find((candidate) => bindingOf(candidate) === combo);
    if (!id) continue;
    if (!hasHeldModifier(combo) && (situation.typing || situation.overlay)) return null;
    if (situation.typing && !shortcutCommand(id)?.typing) return null;
    return id;
  }
  // Ctrl+Y is the other redo where Ctrl plays Command's part.
  if (ctrlKeys && press.ctrlKey && !press.shiftKey && !press.altKey && keyNameFromCode(press.code) === 'Y') {
    const redo = shortcutCommand('redo');
    if (redo && bindingOf('redo') === redo.defaultKeys && order.includes('redo')) return 'redo';
  }
  return null;
}

/** The first of `ids` whose binding is one of the press's combos, or null. */
export function matchShortcutAmong(press: KeyPress, ids: readonly string[], ctrlKeys: boolean = usesCtrlKeys): string | null {
  if (isRecordingShortcut()) return null;
  const combos = candidateCombos(press, ctrlKeys);
  return ids.find((id) => {
    const combo = bindingOf(id);
    return combo !== null && combos.includes(combo);
  }) ?? null;
}
