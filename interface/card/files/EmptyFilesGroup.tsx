// A group of the Files zone with nothing in it yet, and its one action.
import type { ReactNode } from 'react';
import { translate } from '../../i18n';

export function EmptyFilesGroup({ name, action, actionLabel, busy, onAction, children }: { name: string; action: string; actionLabel: string; busy: boolean; onAction?: () => void; children?: ReactNode }) {
  return (
    <div className="files-group is-empty">
      <div className="files-group-line">
        <span className="files-group-name">{name}</span>
        <span className="files-group-note">{busy ? translate('Reading…') : translate('None found')}</span>
        {onAction && (
          <button type="button" className="kit-link" data-tip={action} aria-label={actionLabel} disabled={busy} onClick={onAction}>
            {action}
          </button>
        )}
      </div>
      {children}
    </div>
  );
}
