// The undo toast: a tick, the step's message, the time left and the Undo
// button. The pointer over it or focus inside it pauses the count-down.
import { useCallback, useEffect, useRef, useState } from 'react';
import { translate } from '../i18n/translate';
import { snapToPixel } from '../shell/pixels';
import { isMotionReduced } from './motion';

export interface UndoCardProps {
  message: string;
  totalSeconds: number;
  secondsLeft: number;
  paused: boolean;
  onPausedChange(paused: boolean): void;
  onUndo(): void;
  /** The keys of undo written tight ("Ctrl+Z"), or null. */
  undoKeys: string | null;
}

export function UndoCard({ message, totalSeconds, secondsLeft, paused, onPausedChange, onUndo, undoKeys }: UndoCardProps) {
  const card = useRef<HTMLDivElement>(null);
  const hovered = useRef(false);
  const focused = useRef(false);
  const [left, setLeft] = useState<number | null>(null);

  // Centred in the window on whole device pixels, again after every resize;
  // hidden until first placed.
  useEffect(() => {
    const place = () => {
      const width = card.current?.offsetWidth ?? 0;
      setLeft(snapToPixel((window.innerWidth - width) / 2));
    };
    place();
    window.addEventListener('resize', place);
    return () => window.removeEventListener('resize', place);
  }, [message]);

  const tellPaused = useCallback(() => onPausedChange(hovered.current || focused.current), [onPausedChange]);
  const shareLeft = totalSeconds > 0 ? Math.max(0, Math.min(1, secondsLeft / totalSeconds)) : 0;
  const reduced = isMotionReduced();

  return (
    <div
      ref={card}
      className="undo-card"
      role="status"
      style={{ left: left ?? '50%', visibility: left === null ? 'hidden' : 'visible' }}
      onPointerEnter={() => {
        hovered.current = true;
        tellPaused();
      }}
      onPointerLeave={() => {
        hovered.current = false;
        tellPaused();
      }}
      onFocus={() => {
        focused.current = true;
        tellPaused();
      }}
      onBlur={(event) => {
        focused.current = card.current?.contains(event.relatedTarget as Node | null) ?? false;
        tellPaused();
      }}
    >
      <span className="undo-card-tick" aria-hidden="true">
        ✓
      </span>
      <span className="undo-card-message" title={message}>
        {message}
      </span>
      {reduced ? (
        <span className="undo-card-time">{paused ? translate('paused') : translate('{n}s', { n: secondsLeft })}</span>
      ) : (
        <span className="kit-meter undo-card-bar" aria-hidden="true">
          <span className={`kit-meter-fill undo-card-bar-left${paused ? ' is-paused' : ''}`} style={{ width: `${shareLeft * 100}%` }} />
        </span>
      )}
      <button type="button" className="kit-button undo-card-button" aria-label={undoKeys ? translate('Undo ({key})', { key: undoKeys }) : translate('Undo')}
        onClick={onUndo}
      >
        {translate('Undo')} {undoKeys && <kbd>{undoKeys}</kbd>}
      </button>
    </div>
  );
}
