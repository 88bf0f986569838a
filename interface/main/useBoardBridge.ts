// What the window keeps of the shown board: its handles for the key moves,
// which moves its chosen cards allow, and the tour's turn to Full Catalog
// after tracks were marked ready there.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { StepAvailability } from '../board/boardColumns';
import type { BoardHandles } from '../board/InProgressBoard';
import { moveFocusedTodo } from '../board/work/focusedTodo';
import { HINTS_EVENT, markHintSetSeen } from '../store/catalog/onboardingState';
import type { MainView } from '../window/shownView';
import type { BoardMove } from './shellCommands';

export function useBoardBridge(view: MainView) {
  // The board answers its key moves while it is shown; otherwise they do nothing.
  const boardHandles = useRef<BoardHandles | null>(null);
  const [boardSteps, setBoardSteps] = useState<StepAvailability | null>(null);
  // Tracks just marked ready on the board: the tour points at Full Catalog, until the Library shows.
  const [readyNow, setReadyNow] = useState(false);
  useEffect(() => {
    if (view !== 'lib' || !readyNow) return;
    setReadyNow(false);
    markHintSetSeen('ready');
    window.dispatchEvent(new Event(HINTS_EVENT));
  }, [view, readyNow]);
  const boardMove = useCallback((move: BoardMove) => {
    const [mode, direction] = ({ 'stage-next': ['stage', 1], 'stage-prev': ['stage', -1], 'card-up': ['card', -1], 'card-down': ['card', 1] } as const)[move];
    if (mode === 'card' && moveFocusedTodo(direction)) return;
    boardHandles.current?.step(mode, direction);
  }, []);
  const setBoardHandles = useCallback((handles: BoardHandles | null) => {
    boardHandles.current = handles;
  }, []);
  const markedReadyOnBoard = useCallback(() => setReadyNow(true), []);
  return { boardHandles, boardSteps, setBoardSteps, boardMove, setBoardHandles, readyNow, markedReadyOnBoard };
}
