// The start-up questions (first-run setup, usage consent, update) never stack:
// one holds the turn at a time and the others wait until it is released.
import { useCallback, useMemo, useState } from 'react';

export type ModalTurnHolder = 'setup' | 'consent' | 'update';

export interface ModalTurn {
  holder: ModalTurnHolder | null;
  /** Takes the turn when nobody holds it; a waiting claimant claims again once it is free. */
  claim(who: ModalTurnHolder): void;
  release(who: ModalTurnHolder): void;
}

export function claimedTurn(current: ModalTurnHolder | null, who: ModalTurnHolder): ModalTurnHolder {
  return current ?? who;
}

export function releasedTurn(current: ModalTurnHolder | null, who: ModalTurnHolder): ModalTurnHolder | null {
  return current === who ? null : current;
}

export function useModalTurn(): ModalTurn {
  const [holder, setHolder] = useState<ModalTurnHolder | null>(null);
  const claim = useCallback((who: ModalTurnHolder) => setHolder((current) => claimedTurn(current, who)), []);
  const release = useCallback((who: ModalTurnHolder) => setHolder((current) => releasedTurn(current, who)), []);
  return useMemo(() => ({ holder, claim, release }), [holder, claim, release]);
}
