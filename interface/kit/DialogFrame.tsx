// The frame of a modal kit dialog: the scrim, the card that keeps the
// keyboard inside it, where focus starts, and the title that names it.
import { createContext, useContext, useId, useLayoutEffect, useRef, type ReactNode, type RefObject } from 'react';
import { createPortal } from 'react-dom';
import { useModalKeys, type ModalKeys } from './useModalKeys';

const TitleId = createContext<string | undefined>(undefined);

export interface DialogFrameProps {
  /** The card, for callers that need it; the frame makes its own otherwise. */
  card?: RefObject<HTMLDivElement>;
  role?: 'dialog' | 'alertdialog';
  /** Classes beside `kit-dialog` on the card. */
  className?: string;
  /** A `data-` attribute the scrim carries, by its name without the prefix. */
  marker?: string;
  /** The accessible name when it should differ from the title. */
  label?: string;
  /** What takes focus on the first paint; the card when not given or not there. */
  initialFocus?: RefObject<HTMLElement>;
  keys: ModalKeys;
  /** The card as the keys see it, when they should pause (as for a confirm of its own). */
  keysCard?: RefObject<HTMLElement>;
  /** A press on the scrim itself, beside the card. */
  onScrimPress?(): void;
  children: ReactNode;
}

export function DialogFrame({
  card: givenCard,
  role = 'dialog',
  className,
  marker,
  label,
  initialFocus,
  keys,
  keysCard,
  onScrimPress,
  children,
}: DialogFrameProps) {
  const ownCard = useRef<HTMLDivElement>(null);
  const card = givenCard ?? ownCard;
  const titleId = useId();

  useLayoutEffect(() => {
    (initialFocus?.current ?? card.current)?.focus({ preventScroll: true });
    // Only the first paint decides where focus starts.
  }, []);

  useModalKeys(keysCard ?? card, keys);

  return createPortal(
    <div
      className="kit-scrim"
      {...(marker ? { [`data-${marker}`]: '' } : {})}
      onMouseDown={
        onScrimPress &&
        ((event) => {
          if (event.target === event.currentTarget) onScrimPress();
        })
      }
    >
      <div
        ref={card}
        className={['kit-dialog', className].filter(Boolean).join(' ')}
        role={role}
        aria-modal="true"
        aria-label={label}
        aria-labelledby={label ? undefined : titleId}
        tabIndex={-1}
      >
        <TitleId.Provider value={titleId}>{children}</TitleId.Provider>
      </div>
    </div>,
    document.body,
  );
}

/** The dialog's title; it names the frame unless the frame has a label. */
export function DialogTitle({ children }: { children: ReactNode }) {
  return (
    <h2 id={useContext(TitleId)} className="kit-dialog-title">
      {children}
    </h2>
  );
}
