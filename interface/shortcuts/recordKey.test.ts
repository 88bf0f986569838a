import { beforeEach, describe, expect, it } from 'vitest';
import { installMemoryStorage } from '../testing/memoryStorage';
import { resetAllBindings } from './bindings';
import type { KeyPress } from './matchShortcut';
import { heldModifiersText, recordKey } from './recordKey';

beforeEach(() => {
  installMemoryStorage();
  resetAllBindings();
});

function press(code: string, key: string, mods: Partial<KeyPress> = {}): KeyPress {
  return { code, key, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...mods };
}

describe('recording a key press', () => {
  it.each([
    ['Escape alone cancels', press('Escape', 'Escape'), { kind: 'cancel' }],
    ['a held Ctrl shows itself', press('ControlLeft', 'Control', { ctrlKey: true }), { kind: 'held', text: 'Ctrl + …' }],
    ['Ctrl and Shift held', press('ShiftLeft', 'Shift', { ctrlKey: true, shiftKey: true }), { kind: 'held', text: 'Ctrl + Shift + …' }],
    ['a dead key goes on recording', press('', 'Dead'), { kind: 'ignore' }],
    ['the keys it has already', press('KeyF', 'f', { ctrlKey: true }), { kind: 'same' }],
    ['free keys are stored', press('KeyK', 'k', { ctrlKey: true, altKey: true }), { kind: 'store', combo: '⌥⌘K' }],
    ['Alt+Escape is a combo, not a cancel', press('Escape', 'Escape', { altKey: true }), { kind: 'store', combo: '⌥Esc' }],
    ['taken keys ask first', press('KeyD', 'd', { ctrlKey: true }), { kind: 'taken', combo: '⌘D', message: 'Ctrl + D is used by Duplicate track.' }],
    ['a bare letter is refused', press('KeyK', 'k'), { kind: 'refused', message: 'Add Ctrl or Alt. A single key would type into fields.' }],
    ['Ctrl+V is refused', press('KeyV', 'v', { ctrlKey: true }), { kind: 'refused', message: 'Ctrl + V is paste. Pick other keys.' }],
  ])('%s', (_, event, step) => {
    expect(recordKey(event, 'find', true)).toEqual(step);
  });

  it('shows held modifiers as glyphs on macOS', () => {
    expect(heldModifiersText(press('MetaLeft', 'Meta', { metaKey: true, shiftKey: true }), false)).toBe('⇧⌘+…');
  });
});
