// A box saved at once: it shows the new state while the save runs, then the
// stored one (the old one again when the save failed).
import { useHeldValue } from '../kit/useInlineEdit';

export interface SavedToggle {
  on: boolean;
  change(next: boolean): void;
}

export function useSavedToggle(stored: boolean, onSave: (on: boolean) => Promise<boolean>): SavedToggle {
  const shown = useHeldValue(stored);
  return {
    on: shown.value,
    change: (next) => shown.hold(next, onSave(next)),
  };
}
