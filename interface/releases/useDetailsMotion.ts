// Opening and closing a release's details: on opening the body is added,
// marked open two frames later and settled after 220 ms; on closing it is
// unmarked and removed after 160 ms.
import { useEffect, useState } from 'react';

const SETTLE_MS = 220;
const REMOVE_MS = 160;

export type DetailsPhase = 'closed' | 'added' | 'open' | 'settled' | 'closing';

export function useDetailsMotion(open: boolean): DetailsPhase {
  const [phase, setPhase] = useState<DetailsPhase>(open ? 'settled' : 'closed');
  useEffect(() => {
    if (open) {
      setPhase((was) => (was === 'settled' || was === 'open' ? was : 'added'));
      let second = 0;
      const first = requestAnimationFrame(() => {
        second = requestAnimationFrame(() => setPhase((was) => (was === 'added' ? 'open' : was)));
      });
      const settle = setTimeout(() => setPhase('settled'), SETTLE_MS);
      return () => {
        cancelAnimationFrame(first);
        cancelAnimationFrame(second);
        clearTimeout(settle);
      };
    }
    setPhase((was) => (was === 'closed' ? was : 'closing'));
    const remove = setTimeout(() => setPhase('closed'), REMOVE_MS);
    return () => clearTimeout(remove);
  }, [open]);
  return phase;
}
