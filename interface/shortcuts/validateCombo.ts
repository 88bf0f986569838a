// Whether a recorded combo may become a command's keys: bare keys would type
// into fields, some keys belong to the system, and a combo has one command.
import { translate } from '../i18n';
import { comboText, splitCombo } from '../kit/keyText';
import { usesCtrlKeys } from '../shell/platform';
import { currentBindings } from './bindings';
import { shortcutCommand } from './shortcutTable';

export type ComboVerdict =
  | { kind: 'valid' }
  | { kind: 'refused'; message: string }
  | { kind: 'taken'; message: string; takenBy: string };

// Single keys that type nothing into a field.
const BARE_KEYS = /^(Tab|Space|←|→|F([1-9]|1[0-2]))$/;

// Combos the system keeps, with what they do there. Ctrl+Q and Ctrl+W are
// the menu's own Quit and Close Window here.
const RESERVED_MAC: Record<string, string> = {
  '⌘C': 'copy',
  '⌘V': 'paste',
  '⌘X': 'cut',
  '⌘Q': 'quit',
  '⌘W': 'close the window',
  '⌘H': 'hide the app',
  '⌘M': 'minimize the window',
  '⌥⌘H': 'hide other apps',
  '⌘Tab': 'switch apps',
  '⌘Space': 'Spotlight',
  '⌘`': 'switch windows',
};
const RESERVED_CTRL: Record<string, string> = {
  '⌘C': 'copy',
  '⌘V': 'paste',
  '⌘X': 'cut',
  '⌘Q': 'quit',
  '⌘W': 'close the window',
  '⌥F4': 'close the window',
  '⌥Tab': 'switch windows',
};

/** What the system uses a combo for, or null when it is free. */
export function reservedFor(combo: string, ctrlKeys: boolean = usesCtrlKeys): string | null {
  return (ctrlKeys ? RESERVED_CTRL : RESERVED_MAC)[combo] ?? null;
}

export function validateCombo(combo: string, id: string, ctrlKeys: boolean = usesCtrlKeys): ComboVerdict {
  const { modifiers, key } = splitCombo(combo);
  if (!modifiers.some((glyph) => glyph !== '⇧') && !BARE_KEYS.test(key)) {
    return {
      kind: 'refused',
      message: ctrlKeys
        ? translate('Add Ctrl or Alt. A single key would type into fields.')
        : translate('Add ⌘, ⌃ or ⌥. A single key would type into fields.'),
    };
  }
  const keys = comboText(combo, ctrlKeys);
  const reserved = reservedFor(combo, ctrlKeys);
  if (reserved) return { kind: 'refused', message: translate('{keys} is {what}. Pick other keys.', { keys, what: translate(reserved) }) };
  const bindings = currentBindings();
  const takenBy = Object.keys(bindings).find((other) => other !== id && bindings[other] === combo);
  if (takenBy) {
    const label = shortcutCommand(takenBy)?.label ?? takenBy;
    return { kind: 'taken', takenBy, message: translate('{keys} is used by {label}.', { keys, label }) };
  }
  return { kind: 'valid' };
}
