// Closes an open popover on a mouse press outside it and on Escape.
import { useEffect, type RefObject } from 'react';

export function usePopoverDismiss(open: boolean, boxes: ReadonlyArray<RefObject<HTMLElement | null>>, onClose: () => void): void {
  useEffect(() => {
    if (!open) return;
    const press = (event: MouseEvent) => {
      const target = event.target as Node | null;
      if (!boxes.some((box) => box.current?.contains(target ?? null))) onClose();
    };
    const key = (event: KeyboardEvent) => {
      if (event.key === 'Escape') {
        event.stopPropagation();
        onClose();
      }
    };
    document.addEventListener('mousedown', press, true);
    document.addEventListener('keydown', key, true);
    return () => {
      document.removeEventListener('mousedown', press, true);
      document.removeEventListener('keydown', key, true);
    };
  }, [open, boxes, onClose]);
}
