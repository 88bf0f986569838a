// A box saved at once: it shows the new state while the save runs and the
// stored one again when the save fails.
import { useEffect, useState } from 'react';

export interface SavedToggle {
  on: boolean;
  change(next: boolean): void;
}

export function useSavedToggle(stored: boolean, onSave: (on: boolean) => Promise<boolean>): SavedToggle {
  const [shown, setShown] = useState<boolean | null>(null);
  useEffect(() => setShown(null), [stored]);
  return {
    on: shown ?? stored,
    change(next) {
      setShown(next);
      void onSave(next).then((saved) => {
        if (!saved) setShown(null);
      });
    },
  };
}
