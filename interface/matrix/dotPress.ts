// What a press on a status dot does, kept apart from any component so that a
// lone dot and a whole row of dots (which listens once for all of them) press
// alike. A click toggles Live; holding it 180 ms or moving 5 px opens the
// picker for a drag pick, and releasing over a row picks it. Right-click,
// Arrow Down, Arrow Up and ContextMenu open the picker.
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { openPickerRows, pickStatusAt } from './pickStatusAt';

export const HOLD_MS = 180;
/** Squared distance of the 5 px move that starts a drag pick. */
const DRAG_DISTANCE_SQUARED = 25;
const DRAGGING_CLASS = 'status-dragging';

/** What a press on one dot does. */
export interface DotActions {
  quickToggle(): void;
  openPicker(anchor: DOMRect): void;
  dragPick(status: TrackStatus | null): void;
}

/** The parts of a pointer, mouse or key event a press reads; React's events and the page's both have them. */
interface PressEvent {
  preventDefault(): void;
  stopPropagation(): void;
}
interface PointerLike extends PressEvent {
  button: number;
  pointerId: number;
  clientX: number;
  clientY: number;
}

export interface DotPress {
  pointerDown(event: PointerLike, dot: HTMLElement, actions: DotActions): void;
  pointerMove(event: PointerLike): void;
  pointerUp(event: PointerLike): void;
  pointerCancel(): void;
  click(event: PressEvent, actions: DotActions): void;
  contextMenu(event: PressEvent, dot: HTMLElement, actions: DotActions): void;
  keyDown(event: PressEvent & { key: string }, dot: HTMLElement, actions: DotActions): void;
  /** Ends a press that is still held, when its dots go. */
  dispose(): void;
}

interface Press {
  pointerId: number;
  x: number;
  y: number;
  dot: HTMLElement;
  actions: DotActions;
  timer: ReturnType<typeof setTimeout> | null;
  /** The picker opened from this press. */
  opened: boolean;
  /** The pointer went 5 px or more from where it was pressed. */
  moved: boolean;
}

function markHot(x: number, y: number): void {
  const picker = openPickerRows();
  if (!picker) return;
  const hot = pickStatusAt(picker.box, picker.rows, x, y);
  for (const element of picker.elements) element.classList.toggle('hot', element.dataset.status === hot);
}

/** One press at a time: a pointer holds one dot. */
export function dotPress(): DotPress {
  let press: Press | null = null;
  /** The click that ends a press which opened the picker is swallowed. */
  let swallowClick = false;

  const openForDrag = () => {
    const current = press;
    if (!current || current.opened) return;
    if (current.timer) clearTimeout(current.timer);
    current.timer = null;
    current.opened = true;
    document.body.classList.add(DRAGGING_CLASS);
    current.actions.openPicker(current.dot.getBoundingClientRect());
  };
  const endPress = () => {
    const current = press;
    if (current?.timer) clearTimeout(current.timer);
    document.body.classList.remove(DRAGGING_CLASS);
    press = null;
    return current;
  };

  return {
    pointerDown(event, dot, actions) {
      if (event.button !== 0) return;
      dot.setPointerCapture?.(event.pointerId);
      swallowClick = false;
      if (press?.timer) clearTimeout(press.timer);
      press = { pointerId: event.pointerId, x: event.clientX, y: event.clientY, dot, actions, timer: setTimeout(openForDrag, HOLD_MS), opened: false, moved: false };
    },
    pointerMove(event) {
      const current = press;
      if (!current || current.pointerId !== event.pointerId) return;
      const dx = event.clientX - current.x;
      const dy = event.clientY - current.y;
      if (dx * dx + dy * dy >= DRAG_DISTANCE_SQUARED) {
        current.moved = true;
        openForDrag();
      }
      if (current.opened) markHot(event.clientX, event.clientY);
    },
    pointerUp(event) {
      const current = press;
      if (!current || current.pointerId !== event.pointerId) return;
      endPress();
      if (!current.opened) return;
      swallowClick = true;
      // A hold released where it was pressed leaves the picker open to click in.
      if (!current.moved) return;
      const picker = openPickerRows();
      current.actions.dragPick(picker ? pickStatusAt(picker.box, picker.rows, event.clientX, event.clientY) : null);
    },
    pointerCancel() {
      endPress();
    },
    click(event, actions) {
      event.stopPropagation();
      if (swallowClick) {
        swallowClick = false;
        event.preventDefault();
        return;
      }
      actions.quickToggle();
    },
    contextMenu(event, dot, actions) {
      event.preventDefault();
      event.stopPropagation();
      actions.openPicker(dot.getBoundingClientRect());
    },
    // The dot wins over the row's own arrow keys and menu key.
    keyDown(event, dot, actions) {
      if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp' && event.key !== 'ContextMenu') return;
      event.preventDefault();
      event.stopPropagation();
      actions.openPicker(dot.getBoundingClientRect());
    },
    dispose() {
      const current = press;
      if (current?.timer) clearTimeout(current.timer);
      if (current?.opened) document.body.classList.remove(DRAGGING_CLASS);
      press = null;
    },
  };
}
