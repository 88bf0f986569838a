import { beforeEach, describe, expect, it } from 'vitest';
import { installMemoryStorage } from '../testing/memoryStorage';
import { setBinding } from '../shortcuts/bindings';
import type { KeyPress } from '../shortcuts/matchShortcut';
import { handleShellKey, shellKeyIds, type ShellKeyPress, type ShellKeySituation } from './shellKeys';
import { createShellCommands, type ShellCommandDeps } from './shellCommands';
import { keyJustRan, noteKeyRun } from '../shortcuts/keyGuard';
import { matchShortcut } from '../shortcuts/matchShortcut';
import type { ViewCommands } from '../window/windowCommands';
import { handleViewKey } from './viewKeys';

function press(code: string, key: string, mods: Partial<KeyPress> & { repeat?: boolean } = {}): ShellKeyPress & { prevented: boolean } {
  const event = {
    code,
    key,
    ctrlKey: false,
    metaKey: false,
    altKey: false,
    shiftKey: false,
    repeat: false,
    target: null,
    prevented: false,
    preventDefault() {
      event.prevented = true;
    },
    ...mods,
  };
  return event;
}

const situation = (over: Partial<ShellKeySituation> = {}): ShellKeySituation => ({
  boardShown: false,
  narrow: false,
  queueBusy: false,
  fieldTakes: () => false,
  ...over,
});

function recorder() {
  const seen: string[] = [];
  return {
    seen,
    actions: {
      toggleRail: () => seen.push('rail'),
      togglePanel: () => seen.push('panel'),
      narrowWindow: () => seen.push('narrow'),
      step: (request: string) => seen.push(request),
      fieldStep: (request: string) => seen.push(`field ${request}`),
      boardMove: (id: string) => seen.push(`move ${id}`),
      run: (id: string) => seen.push(`run ${id}`),
    },
  };
}

/** The command object's dependencies, each noting its call. */
function shellDeps(ran: string[]): ShellCommandDeps {
  const note = (name: string) => () => void ran.push(name);
  return new Proxy({} as ShellCommandDeps, {
    get: (_, name: string) => (name === 'boardMove' ? (id: string) => ran.push(`move ${id}`) : name === 'viewCommands' ? () => null : name === 'narrow' ? () => false : note(name)),
  });
}

// No dialog and no focused field: the matcher's situation is calm.
const calmMatch = async () => {
  const { matchShortcut } = await import('../shortcuts/matchShortcut');
  return (event: KeyPress, ids: readonly string[]) => matchShortcut(event, ids, true, { typing: false, overlay: false });
};

beforeEach(() => {
  installMemoryStorage();
  setBinding('undo', '⌘Z');
});

describe('the main window’s keys', () => {
  it.each([
    ['Ctrl+1 opens the board', press('Digit1', '1', { ctrlKey: true }), situation(), ['run in-progress'], true],
    ['a board move off the board does nothing, and the key stays the page’s', press('ArrowRight', 'ArrowRight', { ctrlKey: true, shiftKey: true }), situation(), [], false],
    ['a board move on the board', press('ArrowRight', 'ArrowRight', { ctrlKey: true, shiftKey: true }), situation({ boardShown: true }), ['move stage-next'], true],
    ['a held board move behind a busy queue is dropped but prevented', press('ArrowUp', 'ArrowUp', { ctrlKey: true, shiftKey: true, repeat: true }), situation({ boardShown: true, queueBusy: true }), [], true],
    ['a skip key (find) is left to the view', press('KeyF', 'f', { ctrlKey: true }), situation(), [], false],
    ['Tab toggles the rail', press('Tab', 'Tab'), situation(), ['rail'], true],
    ['Tab in a narrow window tells why not', press('Tab', 'Tab'), situation({ narrow: true }), ['narrow'], true],
    ['Shift+Tab toggles the panel', press('Tab', 'Tab', { shiftKey: true }), situation(), ['panel'], true],
    ['Ctrl+Z in a field with its own typing is the field’s', press('KeyZ', 'z', { ctrlKey: true }), situation({ fieldTakes: () => true }), ['field undo'], true],
  ])('%s', async (_, event, where, seen, prevented) => {
    const keys = recorder();
    handleShellKey(event, where, keys.actions, await calmMatch());
    expect(keys.seen).toEqual(seen);
    expect(event.prevented).toBe(prevented);
  });

  it('undo runs on every press while other commands are throttled', async () => {
    const keys = recorder();
    const match = await calmMatch();
    for (let i = 0; i < 3; i++) handleShellKey(press('KeyZ', 'z', { ctrlKey: true }), situation(), keys.actions, match);
    for (let i = 0; i < 3; i++) handleShellKey(press('Digit3', '3', { ctrlKey: true }), situation(), keys.actions, match);
    expect(keys.seen).toEqual(['undo', 'undo', 'undo', 'run insights']);
  });

  it('leaves the fifteen keys others handle out of its ids', () => {
    expect(shellKeyIds).toHaveLength(39 - 15);
    expect(shellKeyIds).not.toContain('play-pause');
  });
});

describe('the menu’s item after the window ran its key', () => {
  it('stands down for 150 ms after the key, then runs again', () => {
    noteKeyRun('redo', 1000);
    expect([1000, 1149, 1150, 2000].map((now) => keyJustRan('redo', now))).toEqual([true, true, false, false]);
    expect(keyJustRan('stage-prev', 1000)).toBe(false);
  });

  it.each([
    ['undo', press('KeyZ', 'z', { ctrlKey: true }), situation()],
    ['redo', press('KeyZ', 'z', { ctrlKey: true, shiftKey: true }), situation()],
    ['stageNext', press('ArrowRight', 'ArrowRight', { ctrlKey: true, shiftKey: true }), situation({ boardShown: true })],
    ['cardDown', press('ArrowDown', 'ArrowDown', { ctrlKey: true, shiftKey: true }), situation({ boardShown: true })],
  ] as const)('%s from the menu right after its key runs once', async (action, event, where) => {
    setBinding('redo', '⇧⌘Z');
    const ran: string[] = [];
    const commands = createShellCommands(shellDeps(ran));
    const keys = recorder();
    handleShellKey(event, where, keys.actions, await calmMatch());
    commands[action]();
    expect(keys.seen).toHaveLength(1);
    expect(ran).toEqual([]);
  });

  it('runs a menu board move that no key came before', () => {
    const ran: string[] = [];
    createShellCommands(shellDeps(ran)).stagePrev();
    expect(ran).toEqual(['move stage-prev']);
  });
});

describe('the view’s track keys', () => {
  const viewRecorder = () => {
    const seen: string[] = [];
    const view: ViewCommands = {
      find: () => seen.push('find'),
      selectAll: () => seen.push('select all'),
      duplicate: () => seen.push('duplicate'),
      deleteTracks: () => seen.push('delete'),
    };
    return { seen, view };
  };

  it.each([
    ['Ctrl+F searches', press('KeyF', 'f', { ctrlKey: true }), ['find'], true],
    ['Ctrl+A selects the rows', press('KeyA', 'a', { ctrlKey: true }), ['select all'], true],
    ['Ctrl+D duplicates', press('KeyD', 'd', { ctrlKey: true }), ['duplicate'], true],
    ['Ctrl+Backspace deletes', press('Backspace', 'Backspace', { ctrlKey: true }), ['delete'], true],
    ['a shell key is not the view’s', press('Digit1', '1', { ctrlKey: true }), [], false],
  ])('%s', async (_, event, seen, prevented) => {
    const keys = viewRecorder();
    handleViewKey(event, keys.view, await calmMatch());
    expect(keys.seen).toEqual(seen);
    expect(event.prevented).toBe(prevented);
  });

  it('leaves a key to the page where the view has no such command, or no view shows', async () => {
    const match = await calmMatch();
    const selectAll = press('KeyA', 'a', { ctrlKey: true });
    handleViewKey(selectAll, { find: () => undefined }, match);
    const find = press('KeyF', 'f', { ctrlKey: true });
    handleViewKey(find, null, match);
    expect([selectAll.prevented, find.prevented]).toEqual([false, false]);
  });

  it('with focus in a field leaves select all, duplicate and delete to the field', () => {
    const field = { tagName: 'INPUT', type: 'search' };
    const keys = viewRecorder();
    const presses = [press('KeyA', 'a', { ctrlKey: true }), press('Backspace', 'Backspace', { ctrlKey: true }), press('KeyD', 'd', { ctrlKey: true })];
    for (const event of presses) handleViewKey({ ...event, target: field as unknown as EventTarget }, keys.view, (p, ids) => matchShortcut(p, ids, true, { typing: true, overlay: false }));
    expect(keys.seen).toEqual([]);
    expect(presses.map((event) => event.prevented)).toEqual([false, false, false]);
  });
});
