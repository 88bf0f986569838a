// The keys of an open modal card, wherever focus is: Tab and Shift+Tab go
// round the card, Escape (and Enter while the card itself has focus) go to
// the handlers, and none of them reaches the page behind.
import { useLayoutEffect, useRef, type RefObject } from 'react';
import { isTabKey, trapTab } from './dialogFocus';

export interface ModalKeys {
  /** Escape; without a handler Escape does nothing, the card needs an answer. */
  onEscape?(): void;
  /** Enter while focus is on the card itself rather than on one of its controls. */
  onEnterOnCard?(): void;
  /** True while a pop-up of the card's own (a date picker) answers Escape itself: the key goes on to it. */
  escapeElsewhere?(): boolean;
}

export function useModalKeys(card: RefObject<HTMLElement>, keys: ModalKeys): void {
  const latest = useRef(keys);
  latest.current = keys;

  // Attached in the commit itself: when one card replaces another after a
  // read, a key pressed before the next frame's effects still finds a card.
  useLayoutEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const element = card.current;
      if (!element) return;
      const { onEscape, onEnterOnCard, escapeElsewhere } = latest.current;
      if (event.key === 'Escape' && escapeElsewhere?.()) return;
      if (event.key === 'Escape') {
        event.preventDefault();
        event.stopPropagation();
        onEscape?.();
      } else if (event.key === 'Enter' && onEnterOnCard && document.activeElement === element) {
        event.preventDefault();
        event.stopPropagation();
        onEnterOnCard();
      } else if (isTabKey(event)) {
        if (trapTab(element, event.shiftKey)) event.preventDefault();
        event.stopPropagation();
      }
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [card]);
}
