// A modal alert dialog over a scrim: a title, a body and two buttons.
import { useEffect, useId, useLayoutEffect, useRef, type ReactNode, type RefObject } from 'react';
import { createPortal } from 'react-dom';
import { translate } from '../i18n/translate';
import { useModalKeys } from './useModalKeys';

let openDialogs = 0;

/** True while any confirm dialog is on the page. */
export function isConfirmOpen(): boolean {
  return openDialogs > 0;
}

/** The card for `useModalKeys` of a dialog that asks a confirm of its own: none while the confirm is open, which has keys of its own. */
export function unlessConfirmOpen<T extends HTMLElement>(card: RefObject<T>): RefObject<T> {
  return {
    get current() {
      return isConfirmOpen() ? null : card.current;
    },
  };
}

export interface ConfirmDialogProps {
  title: string;
  /** The accessible name when it should differ from the title. */
  label?: string;
  children?: ReactNode;
  confirmLabel: string;
  cancelLabel?: string;
  danger?: boolean;
  confirmDisabled?: boolean;
  busy?: boolean;
  className?: string;
  /** The card itself (default), the cancel button, or an element of the body. */
  initialFocus?: 'card' | 'cancel' | RefObject<HTMLElement>;
  onCancel(): void;
  onConfirm(): void;
}

export function ConfirmDialog({
  title,
  label,
  children,
  confirmLabel,
  cancelLabel,
  danger = true,
  confirmDisabled = false,
  busy = false,
  className,
  initialFocus = 'card',
  onCancel,
  onConfirm,
}: ConfirmDialogProps) {
  const card = useRef<HTMLDivElement>(null);
  const cancelButton = useRef<HTMLButtonElement>(null);
  const titleId = useId();

  useEffect(() => {
    openDialogs += 1;
    return () => {
      openDialogs -= 1;
    };
  }, []);

  useLayoutEffect(() => {
    const target = initialFocus === 'card' ? card.current : initialFocus === 'cancel' ? cancelButton.current : initialFocus.current;
    (target ?? card.current)?.focus({ preventScroll: true });
    // Only the first paint decides where focus starts.
  }, []);

  useModalKeys(card, { onEscape: onCancel, onEnterOnCard: onCancel });

  return createPortal(
    <div
      className="kit-scrim"
      data-confirm-dialog=""
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onCancel();
      }}
    >
      <div
        ref={card}
        className={['kit-dialog', className].filter(Boolean).join(' ')}
        role="alertdialog"
        aria-modal="true"
        aria-label={label}
        aria-labelledby={label ? undefined : titleId}
        tabIndex={-1}
      >
        <h2 id={titleId} className="kit-dialog-title">
          {title}
        </h2>
        {children && <div className="kit-dialog-body">{children}</div>}
        <div className="kit-dialog-buttons">
          <button ref={cancelButton} type="button" className="kit-button" disabled={busy} onClick={onCancel}>
            {cancelLabel ?? translate('Cancel')}
          </button>
          <button
            type="button"
            className={`kit-button ${danger ? 'is-danger' : 'is-accent'}`}
            disabled={busy || confirmDisabled}
            onClick={onConfirm}
          >
            {confirmLabel}
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
