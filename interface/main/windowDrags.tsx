// The thin strips at the window's left and right edges: a drag of 48 pixels
// puts the sidebar away or brings it back, and hides or shows the panel.
import { useRef, type PointerEvent } from 'react';
import type { Rail } from './layout';

export const EDGE_DRAG_PX = 48;

export type EdgeAction = 'collapse-sidebar' | 'expand-sidebar' | 'hide-panel' | 'show-panel' | null;

/** What a drag of `dx` pixels from an edge does, once it has gone far enough. */
export function edgeDragAction(
  edge: 'left' | 'right',
  dx: number,
  state: { railOn: boolean; narrow: boolean; panelVisible: boolean },
): EdgeAction {
  if (edge === 'left') {
    if (!state.railOn && dx <= -EDGE_DRAG_PX) return 'collapse-sidebar';
    if (state.railOn && !state.narrow && dx >= EDGE_DRAG_PX) return 'expand-sidebar';
    return null;
  }
  if (state.panelVisible && dx >= EDGE_DRAG_PX) return 'hide-panel';
  if (!state.panelVisible && dx <= -EDGE_DRAG_PX) return 'show-panel';
  return null;
}

export interface EdgeDragsProps {
  rail: Rail;
  /** The right edge works in the views with a details panel. */
  panelEdge: boolean;
  panelVisible: boolean;
  onPanel(show: boolean): void;
}

function EdgeStrip({ edge, act }: { edge: 'left' | 'right'; act(dx: number): boolean }) {
  const drag = useRef<{ x: number; done: boolean } | null>(null);
  return (
    <div
      className={`pq-edge pq-edge-${edge}`}
      aria-hidden="true"
      onPointerDown={(event: PointerEvent) => {
        if (event.button !== 0) return;
        event.currentTarget.setPointerCapture(event.pointerId);
        drag.current = { x: event.clientX, done: false };
      }}
      onPointerMove={(event: PointerEvent) => {
        const start = drag.current;
        if (start && !start.done) start.done = act(event.clientX - start.x);
      }}
      onPointerUp={() => {
        drag.current = null;
      }}
      onPointerCancel={() => {
        drag.current = null;
      }}
    />
  );
}

export function EdgeDrags({ rail, panelEdge, panelVisible, onPanel }: EdgeDragsProps) {
  const run = (edge: 'left' | 'right', dx: number) => {
    const action = edgeDragAction(edge, dx, { railOn: rail.on, narrow: rail.narrow, panelVisible });
    if (action === 'collapse-sidebar' || action === 'expand-sidebar') rail.toggle();
    else if (action === 'hide-panel') onPanel(false);
    else if (action === 'show-panel') onPanel(true);
    return action !== null;
  };
  return (
    <>
      <EdgeStrip edge="left" act={(dx) => run('left', dx)} />
      {panelEdge && <EdgeStrip edge="right" act={(dx) => run('right', dx)} />}
    </>
  );
}
