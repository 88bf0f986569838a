// The pressable status dot on its own (the card's and the Focus pane's): drawn
// on itself unless it shows children of its own; its press is the one every
// dot shares.
import { useEffect, useRef, type ReactNode } from 'react';
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { dotPress, type DotActions, type DotPress } from './dotPress';
import { useDotFace } from './StatusDot';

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

export function StatusCellButton(props: StatusCellButtonProps) {
  const latest = useRef(props);
  latest.current = props;
  const press = useRef<{ pressing: DotPress; actions: DotActions } | null>(null);
  // A press that outlives a render acts with the props of the latest one.
  press.current ??= {
    pressing: dotPress(),
    actions: {
      quickToggle: () => latest.current.onQuickToggle(),
      openPicker: (anchor) => latest.current.onOpenPicker(anchor),
      dragPick: (status) => latest.current.onDragPick(status),
    },
  };
  const { pressing, actions } = press.current;
  useEffect(() => () => pressing.dispose(), [pressing]);
  const face = useDotFace<HTMLButtonElement>(props.status);
  const drawn = props.children === undefined;
  const classes = ['status-btn', drawn ? face.className : null, props.className].filter(Boolean).join(' ');

  return (
    <button
      ref={drawn ? face.ref : undefined}
      type="button"
      className={classes}
      title={props.tooltip}
      aria-label={props.label}
      aria-haspopup="menu"
      aria-expanded={props.expanded}
      data-col={props.columnId}
      data-status={props.status}
      onPointerDown={(event) => pressing.pointerDown(event, event.currentTarget, actions)}
      onPointerMove={(event) => pressing.pointerMove(event)}
      onPointerUp={(event) => pressing.pointerUp(event)}
      onPointerCancel={() => pressing.pointerCancel()}
      onClick={(event) => pressing.click(event, actions)}
      onContextMenu={(event) => pressing.contextMenu(event, event.currentTarget, actions)}
      onKeyDown={(event) => pressing.keyDown(event, event.currentTarget, actions)}
    >
      {props.children}
    </button>
  );
}
