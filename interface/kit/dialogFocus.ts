// Keeping the keyboard inside a modal card.

/**
 * Tab or Shift+Tab. WebKitGTK names Shift+Tab's key (GTK's ISO_Left_Tab)
 * "Unidentified", keeping only its code.
 */
export function isTabKey(event: Pick<KeyboardEvent, 'key' | 'code'>): boolean {
  return event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');
}

const FOCUSABLE = 'button, a[href], input, textarea, select, [tabindex]';

/** The card's focusable elements in page order: not disabled, tab index not negative. */
export function focusableIn(card: HTMLElement): HTMLElement[] {
  return [...card.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
    (element) => !(element as HTMLButtonElement).disabled && element.tabIndex >= 0 && !element.closest('[inert]'),
  );
}

/** Moves Tab and Shift+Tab round the card; focus outside it goes to the first or last. Answers whether it moved focus. */
export function trapTab(card: HTMLElement, backwards: boolean): boolean {
  const focusable = focusableIn(card);
  if (focusable.length === 0) {
    card.focus();
    return true;
  }
  const active = document.activeElement;
  const first = focusable[0];
  const last = focusable[focusable.length - 1];
  if (!(active instanceof Node) || !card.contains(active) || active === card) {
    (backwards ? last : first).focus();
    return true;
  }
  if (!backwards && active === last) {
    first.focus();
    return true;
  }
  if (backwards && active === first) {
    last.focus();
    return true;
  }
  return false;
}
