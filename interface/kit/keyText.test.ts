import { describe, expect, it } from 'vitest';
import { acceleratorText, comboDisplayParts, comboHint, comboText, keyHintText, tightComboText } from './keyText';

describe('combo display', () => {
  it.each([
    ['⇧⌘Z', ['Ctrl', 'Shift', 'Z'], ['⇧', '⌘', 'Z']],
    ['⌃⌘→', ['Ctrl', '→'], ['⌃', '⌘', '→']],
    ['⌥⌘P', ['Ctrl', 'Alt', 'P'], ['⌥', '⌘', 'P']],
    ['⌘⌫', ['Ctrl', 'Backspace'], ['⌘', '⌫']],
    ['⌦', ['Delete'], ['⌦']],
    ['↵', ['Enter'], ['↵']],
    ['⌘=', ['Ctrl', '='], ['⌘', '+']],
    ['⌘-', ['Ctrl', '-'], ['⌘', '−']],
    ['⌘,', ['Ctrl', ','], ['⌘', ',']],
    ['Tab', ['Tab'], ['Tab']],
    ['Page Down', ['Page Down'], ['Page Down']],
    ['⌘', ['⌘'], ['⌘']],
  ])('%s shows %j, on macOS %j', (combo, ctrl, mac) => {
    expect(comboDisplayParts(combo, true)).toEqual(ctrl);
    expect(comboDisplayParts(combo, false)).toEqual(mac);
  });

  it('joins the parts into one text', () => {
    expect(comboText('⇧⌘Z', true)).toBe('Ctrl + Shift + Z');
    expect(comboText('⇧⌘Z', false)).toBe('⇧⌘Z');
  });

  it('writes a button’s key tight', () => {
    expect(tightComboText('⌘Z', true)).toBe('Ctrl+Z');
    expect(tightComboText('⇧⌘Z', true)).toBe('Ctrl+Shift+Z');
    expect(tightComboText('⌘Z', false)).toBe('⌘Z');
  });
});

describe('key hints inside texts', () => {
  it.each([
    ['Interface size — 100%  ·  ⌘ +  ⌘ −  ⌘ 0', 'Interface size — 100%  ·  Ctrl+Plus  Ctrl+Minus  Ctrl+0'],
    ['Zoom ⌘+ and ⌘−', 'Zoom Ctrl+Plus and Ctrl+Minus'],
    ['Undo ⌘Z, redo ⇧⌘Z', 'Undo Ctrl+Z, redo Shift+Ctrl+Z'],
    ['Delete ⌘⌫', 'Delete Ctrl+Backspace'],
    ['Save ↵', 'Save Enter'],
    ['Put the panel away (⇧Tab)', 'Put the panel away (Shift+Tab)'],
    ['No keys here', 'No keys here'],
  ])('%s → %s', (text, rewritten) => {
    expect(keyHintText(text, true)).toBe(rewritten);
    expect(keyHintText(text, false)).toBe(text);
  });
});

describe('a combo as a hint inside a text', () => {
  it.each([
    ['⌘=', 'Ctrl+Plus', '⌘ +'],
    ['⌘-', 'Ctrl+Minus', '⌘ −'],
    ['⌘0', 'Ctrl+0', '⌘ 0'],
    ['⌥⌘I', 'Ctrl+Alt+I', '⌥⌘ I'],
    ['⇧⌘⌫', 'Ctrl+Shift+Backspace', '⇧⌘ ⌫'],
    ['F6', 'F6', 'F6'],
  ])('%s → %s, on macOS %s', (combo, ctrl, mac) => {
    expect(comboHint(combo, true)).toBe(ctrl);
    expect(comboHint(combo, false)).toBe(mac);
  });
});

describe('menu accelerators', () => {
  it.each([
    ['⇧⌘Z', 'Shift+CmdOrCtrl+Z'],
    ['⌃⌘→', 'Ctrl+CmdOrCtrl+Right'],
    ['⌥⌘P', 'Alt+CmdOrCtrl+P'],
    ['⌘⌫', 'CmdOrCtrl+Backspace'],
    ['⌘=', 'CmdOrCtrl+='],
    ['⌥↑', 'Alt+Up'],
    ['⌘Page Down', 'CmdOrCtrl+PageDown'],
    ['⌥Esc', 'Alt+Escape'],
    ['F5', 'F5'],
  ])('%s → %s', (combo, accelerator) => {
    expect(acceleratorText(combo)).toBe(accelerator);
  });
});
