// The undo toast's life: shown with the kind's seconds, counting down once a
// second while not paused, gone at 0; a newer step replaces it.

export interface UndoCardState {
  /** Rises with every card shown, so a replaced card restarts its bar. */
  id: number;
  message: string;
  totalSeconds: number;
  secondsLeft: number;
  paused: boolean;
}

/** The card for a new step, replacing whatever card was shown. */
export function showUndoCard(previous: UndoCardState | null, message: string, seconds: number): UndoCardState {
  return { id: (previous?.id ?? 0) + 1, message, totalSeconds: seconds, secondsLeft: seconds, paused: false };
}

/** One second later: a paused card stays, others count down and are gone at 0. */
export function tickUndoCard(card: UndoCardState | null): UndoCardState | null {
  if (!card || card.paused) return card;
  return card.secondsLeft <= 1 ? null : { ...card, secondsLeft: card.secondsLeft - 1 };
}

export function pauseUndoCard(card: UndoCardState | null, paused: boolean): UndoCardState | null {
  return card && card.paused !== paused ? { ...card, paused } : card;
}

