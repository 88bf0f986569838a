// The pressable status dot. A click toggles Live; holding it 180 ms or moving
// 5 px opens the picker for a drag pick, and releasing over a row picks it.
// Right-click, Arrow Down, Arrow Up and ContextMenu open the picker.
import { useEffect, useRef, type KeyboardEvent, type MouseEvent, type PointerEvent, type ReactNode } from 'react';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { openPickerRows, pickStatusAt } from './pickStatusAt';
import { StatusDot } from './StatusDot';

export const HOLD_MS = 180;
/** Squared distance of the 5 px move that starts a drag pick. */
const DRAG_DISTANCE_SQUARED = 25;
const DRAGGING_CLASS = 'status-dragging';

export interface StatusCellButtonProps {
  status: TrackStatus;
  className?: string;
  tooltip: string;
  label: string;
  columnId?: string;
  /** Whether this dot's picker is open. */
  expanded: boolean;
  onQuickToggle(): void;
  onOpenPicker(anchor: DOMRect): void;
  onDragPick(status: TrackStatus | null): void;
  children?: ReactNode;
}

interface Press {
  pointerId: number;
  x: number;
  y: number;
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

export function StatusCellButton(props: StatusCellButtonProps) {
  const button = useRef<HTMLButtonElement>(null);
  const press = useRef<Press | null>(null);
  /** The click that ends a press which opened the picker is swallowed. */
  const swallowClick = useRef(false);

  useEffect(
    () => () => {
      if (press.current?.timer) clearTimeout(press.current.timer);
      if (press.current?.opened) document.body.classList.remove(DRAGGING_CLASS);
    },
    [],
  );

  const anchor = () => button.current?.getBoundingClientRect() ?? new DOMRect();
  const openForDrag = () => {
    const current = press.current;
    if (!current || current.opened) return;
    if (current.timer) clearTimeout(current.timer);
    current.timer = null;
    current.opened = true;
    document.body.classList.add(DRAGGING_CLASS);
    props.onOpenPicker(anchor());
  };
  const endPress = () => {
    const current = press.current;
    if (current?.timer) clearTimeout(current.timer);
    document.body.classList.remove(DRAGGING_CLASS);
    press.current = null;
    return current;
  };

  const onPointerDown = (event: PointerEvent<HTMLButtonElement>) => {
    if (event.button !== 0) return;
    event.currentTarget.setPointerCapture?.(event.pointerId);
    swallowClick.current = false;
    press.current = { pointerId: event.pointerId, x: event.clientX, y: event.clientY, timer: setTimeout(openForDrag, HOLD_MS), opened: false, moved: false };
  };
  const onPointerMove = (event: PointerEvent<HTMLButtonElement>) => {
    const current = press.current;
    if (!current || current.pointerId !== event.pointerId) return;
    const dx = event.clientX - current.x;
    const dy = event.clientY - current.y;
    if (dx * dx + dy * dy >= DRAG_DISTANCE_SQUARED) {
      current.moved = true;
      openForDrag();
    }
    if (current.opened) markHot(event.clientX, event.clientY);
  };
  const onPointerUp = (event: PointerEvent<HTMLButtonElement>) => {
    const current = press.current;
    if (!current || current.pointerId !== event.pointerId) return;
    endPress();
    if (!current.opened) return;
    swallowClick.current = true;
    // A hold released where it was pressed leaves the picker open to click in.
    if (!current.moved) return;
    const picker = openPickerRows();
    props.onDragPick(picker ? pickStatusAt(picker.box, picker.rows, event.clientX, event.clientY) : null);
  };
  const onPointerCancel = () => {
    endPress();
  };
  const onClick = (event: MouseEvent<HTMLButtonElement>) => {
    event.stopPropagation();
    if (swallowClick.current) {
      swallowClick.current = false;
      event.preventDefault();
      return;
    }
    props.onQuickToggle();
  };
  const onContextMenu = (event: MouseEvent<HTMLButtonElement>) => {
    event.preventDefault();
    event.stopPropagation();
    props.onOpenPicker(anchor());
  };
  // The dot wins over the row's own arrow keys and menu key.
  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp' && event.key !== 'ContextMenu') return;
    event.preventDefault();
    event.stopPropagation();
    props.onOpenPicker(anchor());
  };

  return (
    <button
      ref={button}
      type="button"
      className={`status-btn${props.className ? ` ${props.className}` : ''}`}
      title={props.tooltip}
      aria-label={props.label}
      aria-haspopup="menu"
      aria-expanded={props.expanded}
      data-col={props.columnId}
      data-status={props.status}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={onPointerCancel}
      onClick={onClick}
      onContextMenu={onContextMenu}
      onKeyDown={onKeyDown}
    >
      {props.children ?? <StatusDot status={props.status} />}
    </button>
  );
}
