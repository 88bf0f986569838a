import { beforeEach, describe, expect, it } from 'vitest';
import { uiDictionary } from '../i18n/dictionary';
import { installMemoryStorage, type MemoryStorage } from '../testing/memoryStorage';
import { bindingOf, readStoredBindings, rebound, setBinding, setRecordingShortcut } from './bindings';
import { candidateCombos, comboOfPress, isTypingTarget, matchShortcut, type KeyPress } from './matchShortcut';
import { menuAccelerator, menuCommandIds } from './nativeMenu';
import { shortcutTable, shortcutTableFor } from './shortcutTable';
import { validateCombo } from './validateCombo';

let storage: MemoryStorage;
beforeEach(() => {
  storage = installMemoryStorage();
  setBinding('undo', '⌘Z'); // any write empties the cache
  storage.clear();
  setBinding('undo', '⌘Z');
});

function press(code: string, key: string, mods: Partial<KeyPress> = {}): KeyPress {
  return { code, key, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...mods };
}

const calm = { typing: false, overlay: false };
const typing = { typing: true, overlay: false };
const dialog = { typing: false, overlay: true };

describe('the command table', () => {
  it('holds 39 commands, each with a Russian label', () => {
    expect(shortcutTable).toHaveLength(39);
    const missing = shortcutTableFor(false).filter((command) => !(command.label in uiDictionary));
    expect(missing.map((command) => command.label)).toEqual([]);
  });

  it('moves board keys to Shift where Ctrl plays Command', () => {
    const ctrl = shortcutTableFor(true).find((command) => command.id === 'stage-next');
    const mac = shortcutTableFor(false).find((command) => command.id === 'stage-next');
    expect([ctrl?.defaultKeys, mac?.defaultKeys]).toEqual(['⇧⌘→', '⌃⌘→']);
  });
});

describe('stored bindings', () => {
  it.each([
    ['not JSON', '{', {}],
    ['an array', '["⌘F"]', {}],
    ['a number value and an unknown id', '{"find":5,"nope":"⌘K","undo":null}', { undo: null }],
  ])('reading %s keeps only known ids with text or null', (_, text, kept) => {
    expect(readStoredBindings(text)).toEqual(kept);
  });

  it('storing the default removes the entry', () => {
    setBinding('find', '⌘K');
    expect(JSON.parse(storage.getItem('pq.shortcuts')!)).toEqual({ find: '⌘K' });
    setBinding('find', '⌘F');
    expect(JSON.parse(storage.getItem('pq.shortcuts')!)).toEqual({});
  });

  it('giving ⌘D to find takes it from duplicate', () => {
    expect(rebound({}, 'find', '⌘D')).toEqual({ find: '⌘D', duplicate: null });
    setBinding('find', '⌘D');
    expect([bindingOf('find'), bindingOf('duplicate')]).toEqual(['⌘D', null]);
  });
});

describe('matchShortcut', () => {
  it.each([
    ['Ctrl+Z', press('KeyZ', 'z', { ctrlKey: true }), calm, 'undo'],
    ['Ctrl+Shift+Z', press('KeyZ', 'Z', { ctrlKey: true, shiftKey: true }), calm, 'redo'],
    ['Ctrl+Y redoes while redo keeps its keys', press('KeyY', 'y', { ctrlKey: true }), calm, 'redo'],
    ['Ctrl+Shift+= still zooms in', press('Equal', '+', { ctrlKey: true, shiftKey: true }), calm, 'zoom-in'],
    ['Ctrl+numpad plus zooms in', press('NumpadAdd', '+', { ctrlKey: true }), calm, 'zoom-in'],
    ['Ctrl+A while typing: not a typing command', press('KeyA', 'a', { ctrlKey: true }), typing, null],
    ['Ctrl+Z while typing: a typing command', press('KeyZ', 'z', { ctrlKey: true }), typing, 'undo'],
    ['a bare Space while typing never plays', press('Space', ' '), typing, null],
    ['a bare Tab under a dialog', press('Tab', 'Tab'), dialog, null],
    ['a bare arrow under a dialog', press('ArrowLeft', 'ArrowLeft'), dialog, null],
    ['Ctrl+1 under a dialog still matches', press('Digit1', '1', { ctrlKey: true }), dialog, 'in-progress'],
    ['Shift+Ctrl+→ steps the board', press('ArrowRight', 'ArrowRight', { ctrlKey: true, shiftKey: true }), calm, 'stage-next'],
    ['Shift+Tab', press('Tab', 'Tab', { shiftKey: true }), calm, 'panel-tab'],
    ['a layout whose code differs: the key value', press('Unknown', 'ф', { ctrlKey: true }), calm, null],
  ])('%s', (_, event, situation, id) => {
    expect(matchShortcut(event, null, true, situation)).toBe(id);
  });

  it('on macOS Control with 1 reaches in-progress', () => {
    // The mac table's in-progress binding is ⌘1 in both branches.
    expect(matchShortcut(press('Digit1', '1', { ctrlKey: true }), ['in-progress'], false, calm)).toBe('in-progress');
  });

  it('matches only the ids asked for, in their order', () => {
    expect(matchShortcut(press('KeyZ', 'z', { ctrlKey: true }), ['redo'], true, calm)).toBeNull();
    expect(matchShortcut(press('KeyY', 'y', { ctrlKey: true }), ['undo'], true, calm)).toBeNull();
  });

  it('Ctrl+Y is no redo once redo has other keys', () => {
    setBinding('redo', '⌥⌘R');
    expect(matchShortcut(press('KeyY', 'y', { ctrlKey: true }), null, true, calm)).toBeNull();
  });

  it('matches nothing while a new combo is recorded', () => {
    setRecordingShortcut(true);
    try {
      expect(matchShortcut(press('KeyZ', 'z', { ctrlKey: true }), null, true, calm)).toBeNull();
    } finally {
      setRecordingShortcut(false);
    }
  });
});

describe('combos of a press', () => {
  it.each([
    [press('KeyA', 'a', { ctrlKey: true }), '⌘A'],
    [press('Numpad7', '7'), '7'],
    [press('NumpadAdd', '+'), '='],
    [press('', '+'), '='],
    [press('ShiftLeft', 'Shift', { shiftKey: true }), null],
    [press('KeyQ', 'q', { ctrlKey: true, altKey: true }), '⌥⌘Q'],
    [press('Backspace', 'Backspace', { ctrlKey: true }), '⌘⌫'],
    [press('PageDown', 'PageDown'), 'Page Down'],
    [press('', 'Dead'), null],
    [press('', '_'), '-'],
  ])('%j records %j', (event, combo) => {
    expect(comboOfPress(event, true)).toBe(combo);
  });

  it('tries the code’s key, then the value’s', () => {
    expect(candidateCombos(press('KeyQ', 'a', { ctrlKey: true }), true)).toEqual(['⌘Q', '⌘A']);
  });
});

describe('isTypingTarget', () => {
  it.each([
    [{ tagName: 'TEXTAREA' }, true],
    [{ tagName: 'DIV', isContentEditable: true }, true],
    [{ tagName: 'INPUT', type: 'search' }, true],
    [{ tagName: 'INPUT' }, true],
    [{ tagName: 'INPUT', type: 'checkbox' }, false],
    [{ tagName: 'INPUT', type: 'range' }, false],
    [{ tagName: 'BUTTON' }, false],
    [null, false],
  ])('%j → %s', (element, expected) => {
    expect(isTypingTarget(element)).toBe(expected);
  });
});

describe('validating a recorded combo', () => {
  it.each([
    ['A', 'find', 'refused', 'Add Ctrl or Alt. A single key would type into fields.'],
    ['↑', 'find', 'refused', 'Add Ctrl or Alt. A single key would type into fields.'],
    ['⇧A', 'find', 'refused', 'Add Ctrl or Alt. A single key would type into fields.'],
    ['F5', 'find', 'valid', undefined],
    // Allowed bare keys; these two are the defaults of other commands.
    ['Tab', 'find', 'taken', 'Tab is used by Sidebar — open and put away.'],
    ['←', 'find', 'taken', '← is used by Back 5 seconds.'],
    ['Space', 'play-pause', 'valid', undefined],
    ['⌘C', 'find', 'refused', 'Ctrl + C is copy. Pick other keys.'],
    ['⌘Q', 'find', 'refused', 'Ctrl + Q is quit. Pick other keys.'],
    ['⌘W', 'find', 'refused', 'Ctrl + W is close the window. Pick other keys.'],
    ['⌥F4', 'find', 'refused', 'Alt + F4 is close the window. Pick other keys.'],
    ['⌘D', 'find', 'taken', 'Ctrl + D is used by Duplicate track.'],
    ['⌘F', 'find', 'valid', undefined],
    ['⌥⌘K', 'find', 'valid', undefined],
  ])('%s for %s is %s', (combo, id, kind, message) => {
    const verdict = validateCombo(combo, id, true);
    expect(verdict.kind).toBe(kind);
    if (message) expect(verdict).toMatchObject({ message });
  });

  it('names the command holding a taken combo', () => {
    expect(validateCombo('⌘D', 'find', true)).toMatchObject({ takenBy: 'duplicate' });
  });

  it('keeps macOS its own reserved keys', () => {
    expect(validateCombo('⌘H', 'find', false)).toMatchObject({ kind: 'refused', message: '⌘H is hide the app. Pick other keys.' });
    expect(validateCombo('⌘H', 'find', true).kind).toBe('valid');
  });
});

describe('menu accelerators', () => {
  const calmMenu = { recording: false, typing: false };
  it.each([
    ['redo', calmMenu, 'Shift+CmdOrCtrl+Z'],
    ['stage-next', calmMenu, 'Shift+CmdOrCtrl+Right'],
    ['select-all', { recording: false, typing: true }, null],
    ['undo', { recording: false, typing: true }, 'CmdOrCtrl+Z'],
    ['undo', { recording: true, typing: false }, null],
    ['new-list', calmMenu, null],
  ])('%s %j → %s', (id, situation, accelerator) => {
    expect(menuAccelerator(id, situation)).toBe(accelerator);
  });

  it.each([
    ['Space', 'Space'],
    ['Tab', 'Tab'],
    ['←', 'Left'],
    ['F6', 'F6'],
    ['⇧Tab', 'Shift+Tab'],
  ])('a combo without Ctrl or Alt (%s) shows as %s', (combo, accelerator) => {
    setBinding('new-track', combo);
    expect(menuAccelerator('new-track', calmMenu)).toBe(accelerator);
  });

  it('follows a rebinding', () => {
    setBinding('find', '⌥⌘K');
    expect(menuAccelerator('find', calmMenu)).toBe('Alt+CmdOrCtrl+K');
  });

  it('holds an item for every command with a menu place, each once', () => {
    expect(new Set(menuCommandIds).size).toBe(menuCommandIds.length);
    expect(menuCommandIds).toContain('hide-player');
    expect(menuCommandIds).not.toContain('play-pause');
  });
});
