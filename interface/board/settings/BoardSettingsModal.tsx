// The "In progress" settings in a modal panel over the main window.
import { useId, useLayoutEffect, useRef } from 'react';
import { createPortal } from 'react-dom';
import { translate } from '../../i18n';
import { useModalKeys } from '../../kit/useModalKeys';
import { useMainWindow } from '../../main/mainWindow';
import { InProgressSettings } from './InProgressSettings';
import './boardSettings.css';

export function BoardSettingsModal({ onClose }: { onClose(): void }) {
  const main = useMainWindow();
  const card = useRef<HTMLDivElement>(null);
  const titleId = useId();
  useModalKeys(card, { onEscape: onClose });
  useLayoutEffect(() => card.current?.focus(), []);
  if (!main.db) return null;
  return createPortal(
    <div
      className="kit-scrim"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div ref={card} className="kit-dialog wip-settings-dialog" role="dialog" aria-modal="true" aria-labelledby={titleId} tabIndex={-1}>
        <header className="wip-settings-title">
          <h2 id={titleId} className="kit-dialog-title">
            {translate('In progress')}
          </h2>
          <button type="button" className="kit-icon-button" aria-label={translate('Close')} onClick={onClose}>
            ×
          </button>
        </header>
        <InProgressSettings
          db={main.db}
          queue={main.queue}
          dataVersion={main.dataVersion}
          changed={() => void main.reload()}
          toast={main.flash}
          scheduleUndo={main.scheduleUndo}
        />
      </div>
    </div>,
    document.body,
  );
}
