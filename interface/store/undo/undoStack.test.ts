import { describe, expect, it } from 'vitest';
import { UndoStack, type UndoStep } from './undoStack';

/** A counter that each step raises by one; undo lowers it again. */
function counterSteps() {
  const state = { value: 0 };
  const step = (n: number, withRedo = true): UndoStep => ({
    msg: `Step ${n}`,
    undo: async () => {
      state.value -= 1;
    },
    redo: withRedo
      ? async () => {
          state.value += 1;
        }
      : undefined,
  });
  const doStep = (stack: UndoStack, n: number, withRedo = true) => {
    state.value += 1;
    stack.push(step(n, withRedo));
  };
  return { state, doStep, step };
}

describe('the undo stack', () => {
  it('keeps the newest 100 of 101 steps, undoes them newest first and redoes them all', async () => {
    const stack = new UndoStack();
    const { state, doStep } = counterSteps();
    for (let n = 1; n <= 101; n += 1) doStep(stack, n);
    expect(stack.past).toHaveLength(100);
    expect(stack.past[0].msg).toBe('Step 2');

    const undone: string[] = [];
    for (let step = await stack.undo(); step; step = await stack.undo()) undone.push(step.msg);
    expect(undone).toHaveLength(100);
    expect(undone[0]).toBe('Step 101');
    expect(undone.at(-1)).toBe('Step 2');
    expect(state.value).toBe(1);
    expect(stack.canUndo).toBe(false);
    await expect(stack.undo()).resolves.toBeNull();

    const redone: string[] = [];
    for (let step = await stack.redo(); step; step = await stack.redo()) redone.push(step.msg);
    expect(redone[0]).toBe('Step 2');
    expect(redone.at(-1)).toBe('Step 101');
    expect(state.value).toBe(101);
    expect(stack.canRedo).toBe(false);
  });

  it('empties the redo list on any new step, and when a step without redo is undone', async () => {
    const stack = new UndoStack();
    const { doStep } = counterSteps();
    doStep(stack, 1);
    doStep(stack, 2);
    await stack.undo();
    expect(stack.canRedo).toBe(true);
    doStep(stack, 3);
    expect(stack.canRedo).toBe(false);

    doStep(stack, 4, false);
    await stack.undo();
    expect(stack.future).toEqual([]);
    await stack.undo();
    expect(stack.future.map((step) => step.msg)).toEqual(['Step 3']);
  });

  it('leaves the stacks as they were when an undo or redo fails, and the failure reaches the caller', async () => {
    const stack = new UndoStack();
    let failRedo = true;
    stack.push({
      msg: 'Fragile',
      undo: async () => {},
      redo: async () => {
        if (failRedo) throw new Error('redo broke');
      },
    });
    stack.push({ msg: 'Broken', undo: () => Promise.reject(new Error('undo broke')) });
    await expect(stack.undo()).rejects.toThrow('undo broke');
    expect(stack.past.map((step) => step.msg)).toEqual(['Fragile', 'Broken']);

    stack.past.pop();
    await stack.undo();
    await expect(stack.redo()).rejects.toThrow('redo broke');
    expect(stack.future.map((step) => step.msg)).toEqual(['Fragile']);
    failRedo = false;
    await expect(stack.redo()).resolves.toMatchObject({ msg: 'Fragile' });
    expect(stack.past.map((step) => step.msg)).toEqual(['Fragile']);
  });

  it('starts a second undo only after the first has settled', async () => {
    const stack = new UndoStack();
    const log: string[] = [];
    let release!: () => void;
    const gate = new Promise<void>((resolve) => {
      release = resolve;
    });
    stack.push({ msg: 'one', undo: async () => void log.push('one') });
    stack.push({
      msg: 'two',
      undo: async () => {
        log.push('two starts');
        await gate;
        log.push('two ends');
      },
    });
    const first = stack.undo();
    const second = stack.undo();
    await Promise.resolve();
    release();
    await expect(first).resolves.toMatchObject({ msg: 'two' });
    await expect(second).resolves.toMatchObject({ msg: 'one' });
    expect(log).toEqual(['two starts', 'two ends', 'one']);
  });
});
