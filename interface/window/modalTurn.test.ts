import { describe, expect, it } from 'vitest';
import { claimedTurn, releasedTurn, type ModalTurnHolder } from './modalTurn';

describe('the start-up questions take turns', () => {
  it.each<[ModalTurnHolder | null, ModalTurnHolder, ModalTurnHolder]>([
    [null, 'consent', 'consent'],
    ['update', 'consent', 'update'],
    ['setup', 'update', 'setup'],
  ])('held by %s, %s claims: %s holds it', (current, who, expected) => {
    expect(claimedTurn(current, who)).toBe(expected);
  });

  it('only the holder frees the turn', () => {
    expect(releasedTurn('consent', 'consent')).toBeNull();
    expect(releasedTurn('consent', 'update')).toBe('consent');
  });
});
