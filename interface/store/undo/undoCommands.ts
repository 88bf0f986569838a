// The main window's undo and redo commands and `scheduleUndo`: steps go on
// the stack, undo and redo run inside the write queue, and the outcome is
// told in the window's one-line message.
import { translate } from '../../i18n/translate';
import type { UndoStack, UndoStep } from './undoStack';
import type { WriteQueue } from './writeQueue';

export type UndoKind = 'routine' | 'destructive';

/** How long the toast of each kind stays. */
export const undoSeconds: Readonly<Record<UndoKind, number>> = { routine: 6, destructive: 12 };

export interface UndoOptions {
  redo?: () => Promise<void>;
  undoText?: string | (() => string);
  redoText?: string;
  /** The step goes on the stack without a toast. */
  quiet?: boolean;
}

export interface UndoWindow {
  stack: UndoStack;
  queue: WriteQueue;
  /** Shows the toast for a step, replacing any toast shown. */
  showToast(message: string, seconds: number): void;
  /** Un-pauses and hides the toast. */
  hideToast(): void;
  /** The window's one-line message. */
  flash(message: string): void;
  recordUsage(name: 'undo' | 'redo'): void;
  /** Tells the text-field arbiter that the application stepped. */
  appStepped(): void;
}

export interface UndoCommands {
  scheduleUndo(message: string, undo: () => Promise<void>, kind: UndoKind, options?: UndoOptions): void;
  undo(): Promise<void>;
  redo(): Promise<void>;
}

/** The step's message without its trailing dots and whitespace. */
function whatOf(step: UndoStep): string {
  return step.msg.replace(/[.\s]+$/, '');
}

function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === 'string' ? error : String(error);
}

export function createUndoCommands(window: UndoWindow): UndoCommands {
  return {
    scheduleUndo(message, undo, kind, { redo, undoText, redoText, quiet = false } = {}) {
      window.stack.push({ msg: message, undo, redo, undoText, redoText });
      if (!quiet) window.showToast(message, undoSeconds[kind]);
    },

    async undo() {
      window.recordUsage('undo');
      window.appStepped();
      window.hideToast();
      try {
        const step = await window.queue.run(() => window.stack.undo());
        if (!step) window.flash(translate('Nothing to undo.'));
        else if (step.undoText !== undefined) {
          window.flash(typeof step.undoText === 'function' ? step.undoText() : step.undoText);
        } else window.flash(translate('Undone: {what}.', { what: whatOf(step) }));
      } catch (error) {
        window.flash(translate('Couldn’t undo — {error}', { error: errorText(error) }));
      }
    },

    async redo() {
      window.recordUsage('redo');
      window.appStepped();
      try {
        const step = await window.queue.run(() => window.stack.redo());
        if (!step) window.flash(translate('Nothing to redo.'));
        else window.flash(step.redoText ?? translate('Redone: {what}.', { what: whatOf(step) }));
      } catch (error) {
        window.flash(translate('Couldn’t redo — {error}', { error: errorText(error) }));
      }
    },
  };
}
