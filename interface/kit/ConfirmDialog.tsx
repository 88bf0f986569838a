// A modal alert dialog over a scrim: a title, a body and two buttons.
import { useEffect, useRef, type ReactNode, type RefObject } from 'react';
import { translate } from '../i18n/translate';
import { DialogFrame, DialogTitle } from './DialogFrame';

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
  const cancelButton = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    openDialogs += 1;
    return () => {
      openDialogs -= 1;
    };
  }, []);

  return (
    <DialogFrame
      role="alertdialog"
      className={className}
      marker="confirm-dialog"
      label={label}
      initialFocus={initialFocus === 'card' ? undefined : initialFocus === 'cancel' ? cancelButton : initialFocus}
      keys={{ onEscape: onCancel, onEnterOnCard: onCancel }}
      onScrimPress={onCancel}
    >
      <DialogTitle>{title}</DialogTitle>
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
    </DialogFrame>
  );
}
