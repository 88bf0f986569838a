import { useEffect, useRef } from 'react';
import type { ShellCommands } from '../window/shellCommands';
import { onBindingsChange } from './bindings';
import { buildNativeMenu, TYPING_SELECTOR, type BoardMoveFlags, type NativeMenu } from './nativeMenu';

function typingAt(element: Element | null): boolean {
  return !!element?.matches(TYPING_SELECTOR);
}

/**
 * Builds the native menu once and keeps it in step: bindings and recording,
 * typing on every focus change (focus leaving judged a tick later, once the
 * next element has it) and the board's moves.
 */
export function useNativeMenu(commands: ShellCommands, boardMoves: BoardMoveFlags | null): void {
  const latest = useRef(commands);
  latest.current = commands;
  const menu = useRef<NativeMenu | null>(null);
  const moves = useRef(boardMoves);
  moves.current = boardMoves;

  useEffect(() => {
    let gone = false;
    const stops: (() => void)[] = [];
    buildNativeMenu(() => latest.current)
      .then((built) => {
        if (gone) {
          built.dispose();
          return;
        }
        menu.current = built;
        built.setTyping(typingAt(document.activeElement));
        built.setBoardMoves(moves.current);
        stops.push(built.dispose, onBindingsChange(built.refresh));
        const focusIn = (event: FocusEvent) => built.setTyping(typingAt(event.target as Element | null));
        const focusOut = () => setTimeout(() => built.setTyping(typingAt(document.activeElement)), 0);
        document.addEventListener('focusin', focusIn);
        document.addEventListener('focusout', focusOut);
        stops.push(() => {
          document.removeEventListener('focusin', focusIn);
          document.removeEventListener('focusout', focusOut);
        });
      })
      .catch((error: unknown) => console.warn('menu:', error));
    return () => {
      gone = true;
      menu.current = null;
      for (const stop of stops) stop();
    };
  }, []);

  const next = !!boardMoves?.next;
  const prev = !!boardMoves?.prev;
  const card = !!boardMoves?.card;
  const shown = boardMoves !== null;
  useEffect(() => {
    menu.current?.setBoardMoves(shown ? { next, prev, card } : null);
  }, [shown, next, prev, card]);
}
