// Key combinations as people read them. A combo is stored as modifier glyphs
// in the order ⌃ ⌥ ⇧ ⌘ followed by one key name ("⇧⌘Z"); outside macOS the
// glyphs become words and Ctrl stands for ⌘.
import { usesCtrlKeys } from '../shell/platform';

const MODIFIER_GLYPHS = ['⌃', '⌥', '⇧', '⌘'] as const;
type ModifierGlyph = (typeof MODIFIER_GLYPHS)[number];

const MODIFIER_WORDS: Record<ModifierGlyph, string> = { '⌘': 'Ctrl', '⌃': 'Ctrl', '⌥': 'Alt', '⇧': 'Shift' };
const WORD_ORDER = ['Ctrl', 'Alt', 'Shift'];
const KEY_WORDS: Record<string, string> = { '⌫': 'Backspace', '⌦': 'Delete', '↵': 'Enter' };
const MAC_KEYS: Record<string, string> = { '=': '+', '-': '−' };

/** The modifiers and the key of a combo text. */
export function splitCombo(combo: string): { modifiers: ModifierGlyph[]; key: string } {
  const modifiers: ModifierGlyph[] = [];
  let at = 0;
  while (at < combo.length - 1 && (MODIFIER_GLYPHS as readonly string[]).includes(combo[at])) {
    modifiers.push(combo[at] as ModifierGlyph);
    at += 1;
  }
  return { modifiers, key: combo.slice(at) };
}

/** The parts of a combo as shown: ["⇧", "⌘", "Z"] on macOS, ["Ctrl", "Shift", "Z"] elsewhere. */
export function comboDisplayParts(combo: string, ctrlKeys: boolean = usesCtrlKeys): string[] {
  const { modifiers, key } = splitCombo(combo);
  if (!ctrlKeys) return [...MODIFIER_GLYPHS.filter((glyph) => modifiers.includes(glyph)), MAC_KEYS[key] ?? key];
  const words = WORD_ORDER.filter((word) => modifiers.some((glyph) => MODIFIER_WORDS[glyph] === word));
  return [...words, KEY_WORDS[key] ?? key];
}

/** A combo as one text: "Ctrl + Shift + Z", or "⇧⌘Z" on macOS. */
export function comboText(combo: string, ctrlKeys: boolean = usesCtrlKeys): string {
  return comboDisplayParts(combo, ctrlKeys).join(ctrlKeys ? ' + ' : '');
}

/** A combo written tight, as a button shows its key: "Ctrl+Z", or "⌘Z" on macOS. */
export function tightComboText(combo: string, ctrlKeys: boolean = usesCtrlKeys): string {
  return comboDisplayParts(combo, ctrlKeys).join(ctrlKeys ? '+' : '');
}

const HINT_KEYS: Record<string, string> = { '=': 'Plus', '-': 'Minus' };

/**
 * A combo as a key hint inside a sentence: "⌘ +" on macOS, "Ctrl+Plus"
 * elsewhere, the way hints written in texts read once rewritten.
 */
export function comboHint(combo: string, ctrlKeys: boolean = usesCtrlKeys): string {
  const { modifiers, key } = splitCombo(combo);
  if (!ctrlKeys) return [MODIFIER_GLYPHS.filter((glyph) => modifiers.includes(glyph)).join(''), MAC_KEYS[key] ?? key].filter(Boolean).join(' ');
  return comboDisplayParts(combo, true)
    .map((part, index, parts) => (index === parts.length - 1 ? (HINT_KEYS[key] ?? part) : part))
    .join('+');
}

/**
 * Rewrites key hints written with macOS glyphs inside a text ("⌘ +" in a
 * tooltip) for the Ctrl branch; on macOS the text stays as written.
 */
export function keyHintText(text: string, ctrlKeys: boolean = usesCtrlKeys): string {
  if (!ctrlKeys) return text;
  return text
    .replace(/⌘ ?\+/g, 'Ctrl+Plus')
    .replace(/⌘ ?−/g, 'Ctrl+Minus')
    .replace(/⌘ ?/g, 'Ctrl+')
    .replace(/⇧/g, 'Shift+')
    .replace(/⌫/g, 'Backspace')
    .replace(/↵/g, 'Enter');
}

const ACCELERATOR_MODIFIERS: readonly [ModifierGlyph, string][] = [
  ['⇧', 'Shift'],
  ['⌥', 'Alt'],
  ['⌃', 'Ctrl'],
  ['⌘', 'CmdOrCtrl'],
];
const ACCELERATOR_KEYS: Record<string, string> = {
  '⌫': 'Backspace',
  '⌦': 'Delete',
  '↵': 'Enter',
  Esc: 'Escape',
  '↑': 'Up',
  '↓': 'Down',
  '←': 'Left',
  '→': 'Right',
  'Page Up': 'PageUp',
  'Page Down': 'PageDown',
};

/** A combo as a native menu's accelerator text: "Shift+CmdOrCtrl+Z". */
export function acceleratorText(combo: string): string {
  const { modifiers, key } = splitCombo(combo);
  const words = ACCELERATOR_MODIFIERS.filter(([glyph]) => modifiers.includes(glyph)).map(([, word]) => word);
  return [...words, ACCELERATOR_KEYS[key] ?? key].join('+');
}
