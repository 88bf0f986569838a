import { describe, expect, it } from 'vitest';
import { pauseUndoCard, showUndoCard, tickUndoCard, type UndoCardState } from './undoCardClock';

describe('the undo card’s count-down', () => {
  it('counts down once a tick and is gone at 0', () => {
    let card: UndoCardState | null = showUndoCard(null, 'Deleted 2 tracks.', 6);
    const seen: number[] = [];
    while (card) {
      seen.push(card.secondsLeft);
      card = tickUndoCard(card);
    }
    expect(seen).toEqual([6, 5, 4, 3, 2, 1]);
  });

  it('stands still while paused and goes on when resumed', () => {
    let card = tickUndoCard(showUndoCard(null, 'Renamed', 6));
    card = pauseUndoCard(card, true);
    card = tickUndoCard(tickUndoCard(card));
    expect(card?.secondsLeft).toBe(5);
    card = tickUndoCard(pauseUndoCard(card, false));
    expect(card?.secondsLeft).toBe(4);
  });

  it('is replaced whole by a newer step', () => {
    const first = pauseUndoCard(showUndoCard(null, 'One', 6), true)!;
    const second = showUndoCard(first, 'Two', 12);
    expect(second).toEqual({ id: first.id + 1, message: 'Two', totalSeconds: 12, secondsLeft: 12, paused: false });
  });
});
