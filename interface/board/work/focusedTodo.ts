// The to-do list holding the focus takes the card-up and card-down moves from the board card.
type Mover = (direction: -1 | 1) => void;

let focused: Mover | null = null;

/** Set while an item of a to-do list has the focus; answers the release for its blur. */
export function holdTodoMoves(mover: Mover): () => void {
  focused = mover;
  return () => {
    if (focused === mover) focused = null;
  };
}

/** Moves the focused to-do item; false when no to-do list has the focus. */
export function moveFocusedTodo(direction: -1 | 1): boolean {
  if (!focused) return false;
  focused(direction);
  return true;
}
