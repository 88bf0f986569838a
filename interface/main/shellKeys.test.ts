import { beforeEach, describe, expect, it } from 'vitest';
import { installMemoryStorage } from '../testing/memoryStorage';
import { setBinding } from './shortcuts/bindings';
import type { KeyPress } from './shortcuts/matchShortcut';
import { handleShellKey, shellKeyIds, type ShellKeyPress, type ShellKeySituation } from './shellKeys';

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

// No dialog and no focused field: the matcher's situation is calm.
const calmMatch = async () => {
  const { matchShortcut } = await import('./shortcuts/matchShortcut');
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
