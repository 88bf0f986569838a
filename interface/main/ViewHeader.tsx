// The shown view's header: its title and count, and its tools (the duplicates
// flag, the zoom slider, the panel's menu and the panel toggle).
import type { ReactNode } from 'react';
import { ZoomSlider } from '../appearance/ZoomSlider';
import { translate } from '../i18n';
import { keyHintText } from '../kit/keyText';
import type { ViewHeading } from './derived';

function PanelGlyph() {
  return (
    <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
      <path d="M2.5 3h11v10h-11zM10 3v10" />
    </svg>
  );
}

export interface ViewHeaderProps {
  heading: ViewHeading;
  /** The duplicates flag, where the view shows it. */
  duplicatesFlag: ReactNode;
  zoom: boolean;
  /** The panel's menu, while the panel shows a track. */
  panelActions: ReactNode;
  panelToggle: boolean;
  panelVisible: boolean;
  onTogglePanel(): void;
}

export function ViewHeader({ heading, duplicatesFlag, zoom, panelActions, panelToggle, panelVisible, onTogglePanel }: ViewHeaderProps) {
  const panelTip = keyHintText(panelVisible ? translate('Hide details panel (⇧Tab)') : translate('Show details panel (⇧Tab)'));
  return (
    <header className="pq-view-head">
      <h2 className="pq-view-title">{heading.title}</h2>
      <span className="pq-view-count">{heading.count}</span>
      <div className="pq-view-tools">
        {duplicatesFlag}
        {zoom && <ZoomSlider />}
        {panelActions}
        {panelToggle && (
          <button
            type="button"
            className="kit-icon-button pq-panel-toggle"
            aria-pressed={panelVisible}
            data-tip={panelTip}
            aria-label={panelTip}
            onClick={onTogglePanel}
          >
            <PanelGlyph />
          </button>
        )}
      </div>
    </header>
  );
}
