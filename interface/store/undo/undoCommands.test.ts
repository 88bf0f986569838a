import { describe, expect, it } from 'vitest';
import { createUndoCommands, type UndoWindow } from './undoCommands';
import { UndoStack } from './undoStack';
import { createWriteQueue } from './writeQueue';

function undoWindow() {
  const events: string[] = [];
  const window: UndoWindow = {
    stack: new UndoStack(),
    queue: createWriteQueue(),
    showToast: (message, seconds) => events.push(`toast ${message} ${seconds}s`),
    hideToast: () => events.push('hide toast'),
    flash: (message) => events.push(`flash ${message}`),
    recordUsage: (name) => events.push(`usage ${name}`),
    appStepped: () => events.push('app stepped'),
  };
  return { window, events, commands: createUndoCommands(window) };
}

const nothing = async () => {};

describe('undo and redo commands', () => {
  it('shows routine toasts for 6 s, destructive ones for 12 s and quiet steps not at all', () => {
    const { commands, events, window } = undoWindow();
    commands.scheduleUndo('Renamed “Rain”', nothing, 'routine');
    commands.scheduleUndo('Deleted 2 tracks.', nothing, 'destructive');
    commands.scheduleUndo('Order put back', nothing, 'routine', { quiet: true });
    expect(events).toEqual(['toast Renamed “Rain” 6s', 'toast Deleted 2 tracks. 12s']);
    expect(window.stack.past).toHaveLength(3);
  });

  it('tells what was undone and redone, in the standard words or the step’s own', async () => {
    const { commands, events } = undoWindow();
    let named = 'first';
    commands.scheduleUndo('Deleted 2 tracks...  ', nothing, 'destructive', { redo: nothing });
    await commands.undo();
    await commands.redo();
    commands.scheduleUndo('Moved', nothing, 'routine', { redo: nothing, undoText: () => `back to ${named}`, redoText: 'moved again' });
    named = 'second';
    await commands.undo();
    await commands.redo();
    expect(events.filter((event) => event.startsWith('flash'))).toEqual([
      'flash Undone: Deleted 2 tracks.',
      'flash Redone: Deleted 2 tracks.',
      'flash back to second',
      'flash moved again',
    ]);
    expect(events.slice(1, 5)).toEqual(['usage undo', 'app stepped', 'hide toast', 'flash Undone: Deleted 2 tracks.']);
    expect(events.slice(5, 8)).toEqual(['usage redo', 'app stepped', 'flash Redone: Deleted 2 tracks.']);
  });

  it('says so when there is nothing to undo or redo, and reports failures', async () => {
    const { commands, events, window } = undoWindow();
    await commands.undo();
    await commands.redo();
    commands.scheduleUndo('Broke', () => Promise.reject(new Error('disk full')), 'routine');
    await commands.undo();
    commands.scheduleUndo('Fine', nothing, 'routine', { redo: () => Promise.reject('no such table: x') });
    await commands.undo();
    await commands.redo();
    expect(events.filter((event) => event.startsWith('flash'))).toEqual([
      'flash Nothing to undo.',
      'flash Nothing to redo.',
      'flash Couldn’t undo — disk full',
      'flash Undone: Fine.',
      'flash Couldn’t redo — no such table: x',
    ]);
    expect(window.stack.past.map((step) => step.msg)).toEqual(['Broke']);
  });
});
