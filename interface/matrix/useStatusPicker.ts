// The state of the set-status popover: where it opens, which cell it serves,
// its closing fade and the focus it gives back.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { TrackStatus } from '../store/catalog/catalogTypes';

export type PickerVariant = 'glyph' | 'pill';

export interface PickerState<T> {
  target: T;
  current: TrackStatus;
  /** Rises with every opening, so focus goes to the checked item each time. */
  seq: number;
  x: number;
  y: number;
  closing: boolean;
}

export const CLOSE_MS = 140;
const HALF_WIDTH: Readonly<Record<PickerVariant, number>> = { glyph: 60, pill: 84 };
const HALF_HEIGHT = 84;

function clamp(value: number, low: number, high: number): number {
  return Math.min(Math.max(value, low), Math.max(low, high));
}

/** The popover's centre for a dot's box, kept inside the window. */
export function pickerPlace(anchor: { left: number; top: number; width: number; height: number }, variant: PickerVariant, windowWidth: number, windowHeight: number): { x: number; y: number } {
  const half = HALF_WIDTH[variant];
  return {
    x: clamp(anchor.left + anchor.width / 2, half, windowWidth - half),
    y: clamp(anchor.top + anchor.height / 2, HALF_HEIGHT, windowHeight - HALF_HEIGHT),
  };
}

export interface StatusPicker<T> {
  pop: PickerState<T> | null;
  open(target: T, current: TrackStatus, anchor: DOMRect): void;
  pick(status: TrackStatus): void;
  dragPick(status: TrackStatus | null): void;
  close(options?: { keepFocus?: boolean }): void;
}

export function useStatusPicker<T>(onPick: (target: T, status: TrackStatus) => void, variant: PickerVariant): StatusPicker<T> {
  const [pop, setPop] = useState<PickerState<T> | null>(null);
  const popRef = useRef(pop);
  popRef.current = pop;
  const seq = useRef(0);
  const focusBefore = useRef<HTMLElement | null>(null);
  const closeTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const onPickRef = useRef(onPick);
  onPickRef.current = onPick;

  useEffect(() => () => {
    if (closeTimer.current) clearTimeout(closeTimer.current);
  }, []);

  const open = useCallback(
    (target: T, current: TrackStatus, anchor: DOMRect) => {
      if (closeTimer.current) clearTimeout(closeTimer.current);
      closeTimer.current = null;
      if (!popRef.current || popRef.current.closing) focusBefore.current = document.activeElement as HTMLElement | null;
      seq.current += 1;
      const place = pickerPlace(anchor, variant, window.innerWidth, window.innerHeight);
      setPop({ target, current, seq: seq.current, ...place, closing: false });
    },
    [variant],
  );

  const close = useCallback((options: { keepFocus?: boolean } = {}) => {
    const shown = popRef.current;
    if (!shown || shown.closing) return;
    setPop({ ...shown, closing: true });
    closeTimer.current = setTimeout(() => {
      closeTimer.current = null;
      setPop(null);
    }, CLOSE_MS);
    const back = focusBefore.current;
    focusBefore.current = null;
    if (!options.keepFocus && back?.isConnected) back.focus();
  }, []);

  const pick = useCallback(
    (status: TrackStatus) => {
      const shown = popRef.current;
      if (!shown || shown.closing) return;
      close();
      onPickRef.current(shown.target, status);
    },
    [close],
  );

  const dragPick = useCallback((status: TrackStatus | null) => (status === null ? close() : pick(status)), [close, pick]);

  return { pop, open, pick, dragPick, close };
}
