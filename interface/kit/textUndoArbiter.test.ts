import { describe, expect, it } from 'vitest';
import { TextUndoArbiter, fieldTextOf } from './textUndoArbiter';

describe('fieldTextOf', () => {
  it.each([
    [{ tagName: 'TEXTAREA', value: 'notes' }, 'notes'],
    [{ tagName: 'INPUT', type: 'text', value: 'Rain' }, 'Rain'],
    [{ tagName: 'INPUT', type: '', value: 'x' }, 'x'],
    [{ tagName: 'INPUT', type: 'number', value: '120' }, '120'],
    [{ tagName: 'INPUT', type: 'checkbox', value: 'on' }, null],
    [{ tagName: 'DIV', isContentEditable: true, textContent: 'rich' }, 'rich'],
    [{ tagName: 'DIV', isContentEditable: false, textContent: 'plain' }, null],
    [null, null],
  ])('reads %j as %j', (element, text) => {
    expect(fieldTextOf(element)).toBe(text);
  });
});

describe('which history an undo request means', () => {
  const field = (value: string) => ({ tagName: 'INPUT', type: 'text', value });

  it('lets the field undo its own typing until its text is back where editing began', () => {
    const arbiter = new TextUndoArbiter();
    const title = field('Rain');
    arbiter.focus(title);
    expect(arbiter.fieldTakes('undo', title)).toBe(false);
    arbiter.beforeInput('insertText', 'Rain');
    title.value = 'Rainy';
    arbiter.input('insertText');
    expect(arbiter.fieldTakes('undo', title)).toBe(true);

    arbiter.beforeInput('historyUndo', 'Rainy');
    title.value = 'Rain';
    arbiter.input('historyUndo');
    expect(arbiter.fieldTakes('undo', title)).toBe(false);
    expect(arbiter.fieldTakes('redo', title)).toBe(true);

    arbiter.beforeInput('historyRedo', 'Rain');
    title.value = 'Rainy';
    arbiter.input('historyRedo');
    expect(arbiter.fieldTakes('redo', title)).toBe(false);
  });

  it('starts afresh on another element and after the application stepped', () => {
    const arbiter = new TextUndoArbiter();
    const title = field('Rain');
    const notes = field('');
    arbiter.focus(title);
    arbiter.beforeInput('insertText', 'Rain');
    title.value = 'Rainy';
    expect(arbiter.fieldTakes('undo', notes)).toBe(false);
    arbiter.appStepped();
    expect(arbiter.fieldTakes('undo', title)).toBe(false);

    arbiter.beforeInput('insertText', 'Rainy');
    title.value = 'Rainy day';
    arbiter.focus(notes);
    arbiter.focus(title);
    expect(arbiter.fieldTakes('undo', title)).toBe(false);
  });

  it('forgets the field’s redos once the user types again', () => {
    const arbiter = new TextUndoArbiter();
    const title = field('a');
    arbiter.focus(title);
    arbiter.input('historyUndo');
    arbiter.input('historyUndo');
    arbiter.input('historyRedo');
    expect(arbiter.fieldTakes('redo', title)).toBe(true);
    arbiter.beforeInput('insertText', 'a');
    expect(arbiter.fieldTakes('redo', title)).toBe(false);
  });
});
