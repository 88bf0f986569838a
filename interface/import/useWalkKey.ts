// N walks the yellow columns of the import window without the mouse: it
// confirms the open yellow column and moves on, or opens the first undone one.
import { useEffect } from 'react';
import type { OpenColumn } from './OpenColumnPopover';

const isTextField = (element: Element | null) =>
  element instanceof HTMLElement && (element.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(element.tagName));

export interface WalkKeyInput {
  /** The key does nothing now (reading, importing, a question open, the pictures shown). */
  off: boolean;
  openColumn: OpenColumn | null;
  walk: readonly number[];
  undone: readonly number[];
  confirmColumn(column: number): void;
  openColumnAt(column: number): void;
}

export function useWalkKey({ off, openColumn, walk, undone, confirmColumn, openColumnAt }: WalkKeyInput): void {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'n' && event.key !== 'N') return;
      if (event.ctrlKey || event.metaKey || event.altKey || isTextField(document.activeElement) || off) return;
      event.preventDefault();
      if (openColumn && walk.includes(openColumn.column)) confirmColumn(openColumn.column);
      else if (!openColumn && undone.length > 0) openColumnAt(undone[0]);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  });
}
