// The log of music-folder moves made during this page's life. Undo snapshots
// remember its length when taken and pass their paths through the moves
// logged since, so an older step written back after a move lands on the new
// location.

interface FolderMove {
  from: string;
  to: string;
}

const moves: FolderMove[] = [];

/** Appends a move; a pair whose paths are equal is not a move and is ignored. */
export function recordFolderMove(from: string, to: string): void {
  if (from !== to) moves.push({ from, to });
}

/** The log's length now: the position a snapshot taken now records. */
export function folderMoveCount(): number {
  return moves.length;
}

/**
 * The path after every move logged from `position` on, in order: a path equal
 * to a move's old path, or beginning with it followed by "/", gets the new
 * path in place of that prefix.
 */
export function applyFolderMoves(path: string, position: number): string {
  let moved = path;
  for (let at = Math.max(0, position); at < moves.length; at += 1) {
    const { from, to } = moves[at];
    if (moved === from || moved.startsWith(`${from}/`)) moved = to + moved.slice(from.length);
  }
  return moved;
}
