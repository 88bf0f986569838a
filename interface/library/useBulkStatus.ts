// The bulk bar's "Set status…": whether its popover is open, the platforms
// and status chosen in it, and applying them to the selection.
import { useEffect, useState } from 'react';
import { noBulkChoice, type BulkStatusChoice } from '../matrix/BulkStatusPopover';
import { applyBulkStatus, type StatusHooks } from '../matrix/statusChanges';
import type { Platform } from '../store/catalog/catalogTypes';

/** `selectedCount`: the popover goes with the bulk bar, when nothing is selected. */
export function useBulkStatus(selectedCount: number) {
  const [open, setOpen] = useState(false);
  const [choice, setChoice] = useState<BulkStatusChoice>(noBulkChoice);
  const [running, setRunning] = useState(false);
  useEffect(() => {
    if (selectedCount === 0) setOpen(false);
  }, [selectedCount]);

  /**
   * Writes the chosen status on every chosen platform of the selected tracks;
   * the choice and the popover stay when the write fails (the failure is the
   * status writes' own message and reload).
   */
  const apply = async (hooks: StatusHooks, trackIds: readonly string[], platforms: readonly Platform[]) => {
    if (choice.status === null) return;
    setRunning(true);
    const chosen = platforms.filter((platform) => choice.platformIds.has(platform.id));
    const saved = await applyBulkStatus(hooks, trackIds, chosen, choice.status);
    setRunning(false);
    if (!saved) return;
    setChoice(noBulkChoice);
    setOpen(false);
  };
  const reset = () => {
    setOpen(false);
    setChoice(noBulkChoice);
  };
  return { open, setOpen, choice, setChoice, running, apply, reset };
}

export type BulkStatus = ReturnType<typeof useBulkStatus>;
