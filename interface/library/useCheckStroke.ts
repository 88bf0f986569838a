// While the paint brush is armed the check column is a stroke selector:
// pressing a row's check gives it the opposite state, and dragging over other
// rows' checks with the button held gives them that same state.
import { useCallback, useEffect, useRef, type Dispatch, type PointerEvent as ReactPointerEvent, type SetStateAction } from 'react';
import type { Picked } from './selection';

/** The selection with one row set to `on`. */
export function withRowState(selected: ReadonlySet<string>, id: string, on: boolean): ReadonlySet<string> {
  if (selected.has(id) === on) return selected;
  const next = new Set(selected);
  if (on) next.add(id);
  else next.delete(id);
  return next;
}

export interface CheckStrokeInput {
  /** Whether the brush is armed. */
  armed: boolean;
  picked: Picked;
  setPicked: Dispatch<SetStateAction<Picked>>;
  /** Told when a stroke ends, so the click that follows it is swallowed. */
  onStrokeEnd(): void;
}

export function useCheckStroke(input: CheckStrokeInput) {
  const latest = useRef(input);
  latest.current = input;
  /** The state the running stroke gives, or null between strokes. */
  const value = useRef<boolean | null>(null);

  const apply = useCallback((id: string) => {
    const on = value.current;
    if (on === null) return;
    latest.current.setPicked((current) => {
      const selected = withRowState(current.selected, id, on);
      return selected === current.selected ? current : { ...current, selected };
    });
  }, []);

  const end = useCallback(() => {
    if (value.current === null) return;
    value.current = null;
    latest.current.onStrokeEnd();
  }, []);

  const onCheckPress = useCallback(
    (id: string, event: ReactPointerEvent) => {
      if (!latest.current.armed || event.button !== 0) return;
      event.preventDefault();
      value.current = !latest.current.picked.selected.has(id);
      latest.current.setPicked((current) => ({ selected: withRowState(current.selected, id, value.current ?? true), anchor: id }));
    },
    [],
  );

  useEffect(() => {
    if (!input.armed) {
      value.current = null;
      return;
    }
    const move = (event: PointerEvent) => {
      if (value.current === null) return;
      if ((event.buttons & 1) === 0) {
        end();
        return;
      }
      const cell = (document.elementFromPoint(event.clientX, event.clientY) as HTMLElement | null)?.closest<HTMLElement>('[data-check-track]');
      if (cell) apply(cell.dataset.checkTrack!);
    };
    document.addEventListener('pointermove', move);
    document.addEventListener('pointerup', end);
    document.addEventListener('pointercancel', end);
    return () => {
      document.removeEventListener('pointermove', move);
      document.removeEventListener('pointerup', end);
      document.removeEventListener('pointercancel', end);
    };
  }, [input.armed, apply, end]);

  return onCheckPress;
}
