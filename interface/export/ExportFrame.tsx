// The export dialog's kit frame with its title.
import type { ReactNode } from 'react';
import { translate } from '../i18n/translate';
import { DialogFrame, DialogTitle, type DialogFrameProps } from '../kit/DialogFrame';

export interface FrameProps extends Pick<DialogFrameProps, 'card' | 'keys' | 'keysCard' | 'onScrimPress'> {
  nudging?: boolean;
  children: ReactNode;
}

/** The kit frame with the dialog's title. */
export function ExportFrame({ nudging = false, children, ...frame }: FrameProps) {
  return (
    <DialogFrame {...frame} className={`export-dialog${nudging ? ' is-nudging' : ''}`} marker="export-dialog">
      <header className="export-head">
        <DialogTitle>{translate('Export to a spreadsheet')}</DialogTitle>
        <p className="export-subtitle">{translate('A readable table of your catalog — not a backup')}</p>
      </header>
      {children}
    </DialogFrame>
  );
}
