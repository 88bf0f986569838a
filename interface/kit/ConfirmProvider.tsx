// One confirm at a time per window, asked for with a promise.
import { createContext, useCallback, useContext, useRef, useState, type ReactNode } from 'react';
import { translate } from '../i18n/translate';
import { ConfirmDialog } from './ConfirmDialog';

export interface ConfirmRequest {
  title: string;
  message: ReactNode;
  note?: ReactNode;
  /** Default "Delete". */
  confirmLabel?: string;
  /** Default "Cancel". */
  cancelLabel?: string;
  /** Default true: a red confirm button; false: the accent colour. */
  danger?: boolean;
}

export type Confirm = (request: ConfirmRequest) => Promise<boolean>;

const ConfirmContext = createContext<Confirm>(async () => false);

export function useConfirm(): Confirm {
  return useContext(ConfirmContext);
}

interface Asking {
  request: ConfirmRequest;
  answer(confirmed: boolean): void;
}

export function ConfirmProvider({ children }: { children: ReactNode }) {
  const [asking, setAsking] = useState<Asking | null>(null);
  const current = useRef<Asking | null>(null);

  const confirm = useCallback<Confirm>(
    (request) =>
      new Promise<boolean>((resolve) => {
        // A new question replaces one still open, which counts as cancelled.
        current.current?.answer(false);
        const next: Asking = {
          request,
          answer(confirmed) {
            if (current.current !== next) return;
            current.current = null;
            setAsking(null);
            resolve(confirmed);
          },
        };
        current.current = next;
        setAsking(next);
      }),
    [],
  );

  return (
    <ConfirmContext.Provider value={confirm}>
      {children}
      {asking && (
        <ConfirmDialog
          title={asking.request.title}
          confirmLabel={asking.request.confirmLabel ?? translate('Delete')}
          cancelLabel={asking.request.cancelLabel}
          danger={asking.request.danger ?? true}
          onCancel={() => asking.answer(false)}
          onConfirm={() => asking.answer(true)}
        >
          <p className="kit-dialog-message">{asking.request.message}</p>
          {asking.request.note && <p className="kit-dialog-note">{asking.request.note}</p>}
        </ConfirmDialog>
      )}
    </ConfirmContext.Provider>
  );
}
