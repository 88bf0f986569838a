// The floating copy of the first dragged card, in its stage's colour, with
// the number of cards when several go; it follows the pointer above the page.
import { createPortal } from 'react-dom';
import { stageColorVars } from './stagePalette';

/** Where the pointer is, where it holds the card, and the card's measured width. */
export interface FloatingCard {
  x: number;
  y: number;
  dx: number;
  dy: number;
  width: number;
}

export function BoardDragPreview({ title, count, color, at }: { title: string; count: number; color: number; at: FloatingCard }) {
  return createPortal(
    <div
      className="board-drag-preview"
      aria-hidden="true"
      style={{ ...stageColorVars(color), left: at.x - at.dx, top: at.y - at.dy, inlineSize: at.width }}
    >
      <span className="board-card-title">{title}</span>
      {count > 1 && <span className="board-drag-count">{count}</span>}
    </div>,
    document.body,
  );
}
