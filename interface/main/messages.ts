// The window's one-line message and the undo card: `flash`, `scheduleUndo`,
// undo and redo, and what the polite live region reads.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { TextUndoArbiter, trackTextUndo } from '../kit/textUndoArbiter';
import { pauseUndoCard, showUndoCard, tickUndoCard, type UndoCardState } from '../kit/undoCardClock';
import { recordUsageEvent } from '../shell/usageEvent';
import { createUndoCommands, type UndoCommands } from '../store/undo/undoCommands';
import { UndoStack } from '../store/undo/undoStack';
import { createWriteQueue, type WriteQueue } from '../store/undo/writeQueue';

export const FLASH_MS = 1900;

/** What the live region reads: the message, and the card's message with the key to undo it. */
export function liveRegionText(message: string, cardMessage: string | null): string {
  if (cardMessage === null) return message;
  // Not translated, like the key names it reads.
  const card = `${cardMessage.replace(/\.+$/, '')}. Press Control Z to undo.`;
  // The message's own full stop makes the joining one.
  return message === '' ? card : `${message.replace(/\.+$/, '')}. ${card}`;
}

export interface WindowMessages extends UndoCommands {
  message: string;
  card: UndoCardState | null;
  flash(message: string): void;
  pauseCard(paused: boolean): void;
  queue: WriteQueue;
  stack: UndoStack;
  arbiter: TextUndoArbiter;
}

export function useWindowMessages(): WindowMessages {
  const [message, setMessage] = useState('');
  const [card, setCard] = useState<UndoCardState | null>(null);
  const flashTimer = useRef<ReturnType<typeof setTimeout>>();
  const [queue] = useState(() => createWriteQueue());
  const [stack] = useState(() => new UndoStack());
  const [arbiter] = useState(() => new TextUndoArbiter());

  const flash = useCallback((text: string) => {
    clearTimeout(flashTimer.current);
    setMessage(text);
    flashTimer.current = setTimeout(() => setMessage(''), FLASH_MS);
  }, []);

  useEffect(() => () => clearTimeout(flashTimer.current), []);
  useEffect(() => trackTextUndo(document, arbiter), [arbiter]);

  const cardShown = card !== null;
  useEffect(() => {
    if (!cardShown) return;
    const timer = setInterval(() => setCard(tickUndoCard), 1000);
    return () => clearInterval(timer);
  }, [cardShown, card?.id]);

  const commands = useMemo(
    () =>
      createUndoCommands({
        stack,
        queue,
        showToast: (text, seconds) => setCard((previous) => showUndoCard(previous, text, seconds)),
        hideToast: () => setCard(null),
        flash,
        recordUsage: (name) => recordUsageEvent(name),
        appStepped: () => arbiter.appStepped(),
      }),
    [stack, queue, flash, arbiter],
  );

  const pauseCard = useCallback((paused: boolean) => setCard((previous) => pauseUndoCard(previous, paused)), []);

  return { ...commands, message, card, flash, pauseCard, queue, stack, arbiter };
}
