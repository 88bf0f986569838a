// After the catalogue connection was let go for a restore that then failed,
// this window cannot go on: the one way out is a restart.
import { useRef } from 'react';
import { translate } from '../i18n/translate';
import { DialogFrame, DialogTitle } from '../kit/DialogFrame';
import { relaunchApp } from './backupCommands';

const KEPT_AT = /is saved at (.+)$/;

/** Where the host kept the old catalogue when putting it back failed, if it says so. */
export function keptCatalogPath(reason: string): string | null {
  return KEPT_AT.exec(reason.trim())?.[1] ?? null;
}

export function RestartRequiredDialog({ reason }: { reason: string }) {
  const restart = useRef<HTMLButtonElement>(null);
  const kept = keptCatalogPath(reason);
  // No Escape: a restart is the only way on.
  return (
    <DialogFrame role="alertdialog" marker="restart-required" initialFocus={restart} keys={{}}>
      <DialogTitle>{translate('quillmar has to restart')}</DialogTitle>
      <div className="kit-dialog-body">
        <p className="kit-dialog-message">
          {kept
            ? translate('The catalog could not be put back as it was. It is kept at {path} — restore it from there after the restart. quillmar has already let go of its catalog file for the swap — so it cannot carry on in this window.', { path: kept })
            : translate('The catalog was not replaced, and quillmar has already let go of its catalog file for the swap — so it cannot carry on in this window.')}
        </p>
        <p className="kit-dialog-note backups-raw">{reason}</p>
      </div>
      <div className="kit-dialog-buttons">
        <button ref={restart} type="button" className="kit-button is-accent" onClick={() => void relaunchApp().catch(() => {})}>
          {translate('Restart quillmar')}
        </button>
      </div>
    </DialogFrame>
  );
}
