// Closing a dialog that holds unsaved changes asks first; a press on the
// scrim only shakes the dialog.
import { useCallback, useEffect, useRef, useState, type MouseEvent } from 'react';
import { useConfirm } from './ConfirmProvider';

const NUDGE_MS = 420;

export interface LeaveGuardOptions {
  dirty: boolean;
  busy: boolean;
  title: string;
  message: string;
  note?: string;
  confirmLabel?: string;
  cancelLabel?: string;
  close(): void;
}

export function useLeaveGuard({ dirty, busy, title, message, note, confirmLabel, cancelLabel, close }: LeaveGuardOptions) {
  const confirm = useConfirm();
  const [nudging, setNudging] = useState(false);
  const timer = useRef<number | undefined>(undefined);

  useEffect(() => () => window.clearTimeout(timer.current), []);

  const requestClose = useCallback(async () => {
    if (busy) return;
    if (!dirty) {
      close();
      return;
    }
    if (await confirm({ title, message, note, confirmLabel, cancelLabel, danger: true })) close();
  }, [busy, dirty, close, confirm, title, message, note, confirmLabel, cancelLabel]);

  const nudge = useCallback(() => {
    window.clearTimeout(timer.current);
    setNudging(true);
    timer.current = window.setTimeout(() => setNudging(false), NUDGE_MS);
  }, []);

  const onScrimMouseDown = useCallback(
    (event: MouseEvent) => {
      if (event.target === event.currentTarget) nudge();
    },
    [nudge],
  );

  return { requestClose, nudge, nudging, onScrimMouseDown };
}
