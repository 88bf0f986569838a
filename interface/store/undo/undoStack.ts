// The main window's undo stack: each undoable change pushes one step carrying
// its own undo and redo actions.

export interface UndoStep {
  /** The translated text of the toast. */
  msg: string;
  undo: () => Promise<void>;
  redo?: () => Promise<void>;
  /** Shown after undo instead of "Undone: …"; a function gives the text at that moment. */
  undoText?: string | (() => string);
  /** Shown after redo instead of "Redone: …". */
  redoText?: string;
}

export const UNDO_LIMIT = 100;

export class UndoStack {
  readonly limit: number;
  /** Steps that can be undone, oldest first. */
  past: UndoStep[] = [];
  /** Steps that can be redone, the next one last. */
  future: UndoStep[] = [];
  /** Every undo and redo starts once the previous one has settled. */
  private chain: Promise<unknown> = Promise.resolve();

  constructor(limit: number = UNDO_LIMIT) {
    this.limit = limit;
  }

  get canUndo(): boolean {
    return this.past.length > 0;
  }

  get canRedo(): boolean {
    return this.future.length > 0;
  }

  /** A new step: the oldest goes beyond the limit, and nothing is left to redo. */
  push(step: UndoStep): void {
    this.keep(step);
    this.future = [];
  }

  /** Undoes the newest step and answers it, or null when there is none. A failing undo changes nothing and rejects. */
  undo(): Promise<UndoStep | null> {
    return this.chained(async () => {
      const step = this.past.at(-1);
      if (!step) return null;
      await step.undo();
      this.remove(this.past, step);
      if (step.redo) this.future.push(step);
      else this.future = [];
      return step;
    });
  }

  /** Redoes the step undone last and answers it, or null when there is none to redo. */
  redo(): Promise<UndoStep | null> {
    return this.chained(async () => {
      const step = this.future.at(-1);
      if (!step?.redo) return null;
      await step.redo();
      this.remove(this.future, step);
      this.keep(step);
      return step;
    });
  }

  private keep(step: UndoStep): void {
    this.past.push(step);
    if (this.past.length > this.limit) this.past.splice(0, this.past.length - this.limit);
  }

  private chained<T>(action: () => Promise<T>): Promise<T> {
    const run = this.chain.then(action);
    this.chain = run.catch(() => undefined);
    return run;
  }

  private remove(steps: UndoStep[], step: UndoStep): void {
    const at = steps.lastIndexOf(step);
    if (at !== -1) steps.splice(at, 1);
  }
}
