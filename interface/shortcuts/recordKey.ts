// What one key press does while the Shortcuts tab records new keys.
import { comboDisplayParts } from '../kit/keyText';
import { usesCtrlKeys } from '../shell/platform';
import { bindingOf } from './bindings';
import { comboOfPress, type KeyPress } from './matchShortcut';
import { validateCombo } from './validateCombo';

export type RecordStep =
  /** Only modifiers are held: the row shows them and goes on recording. */
  | { kind: 'held'; text: string }
  | { kind: 'cancel' }
  /** A key without a name: recording goes on. */
  | { kind: 'ignore' }
  /** The command's own keys again: recording ends, nothing changes. */
  | { kind: 'same' }
  | { kind: 'store'; combo: string }
  | { kind: 'taken'; combo: string; message: string }
  | { kind: 'refused'; message: string };

/** The held modifiers as the row shows them: "Ctrl + Shift + …", or "⇧⌘+…" on macOS. */
export function heldModifiersText(press: KeyPress, ctrlKeys: boolean = usesCtrlKeys): string {
  const control = !ctrlKeys && press.ctrlKey;
  const command = ctrlKeys ? press.ctrlKey : press.metaKey;
  const glyphs = `${control ? '⌃' : ''}${press.altKey ? '⌥' : ''}${press.shiftKey ? '⇧' : ''}${command ? '⌘' : ''}`;
  // The display parts of a combo whose key is the ellipsis.
  const parts = comboDisplayParts(`${glyphs}…`, ctrlKeys);
  return ctrlKeys ? parts.join(' + ') : `${parts.slice(0, -1).join('')}+…`;
}

export function recordKey(press: KeyPress, id: string, ctrlKeys: boolean = usesCtrlKeys): RecordStep {
  const bare = !press.ctrlKey && !press.metaKey && !press.altKey && !press.shiftKey;
  if (press.code === 'Escape' && bare) return { kind: 'cancel' };
  const combo = comboOfPress(press, ctrlKeys);
  if (combo === null) {
    const held = press.ctrlKey || press.metaKey || press.altKey || press.shiftKey;
    return held ? { kind: 'held', text: heldModifiersText(press, ctrlKeys) } : { kind: 'ignore' };
  }
  if (combo === bindingOf(id)) return { kind: 'same' };
  const verdict = validateCombo(combo, id, ctrlKeys);
  if (verdict.kind === 'valid') return { kind: 'store', combo };
  if (verdict.kind === 'taken') return { kind: 'taken', combo, message: verdict.message };
  return { kind: 'refused', message: verdict.message };
}
