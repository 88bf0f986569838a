// Keyboard focus on the board's cards, found by their track id.

export function focusCard(id: string | undefined): void {
  if (!id) return;
  document.querySelector<HTMLElement>(`.board-card[data-card-id="${CSS.escape(id)}"]`)?.focus();
}

export function focusedCardId(): string | null {
  return document.activeElement?.closest<HTMLElement>('.board-card')?.dataset.cardId ?? null;
}
