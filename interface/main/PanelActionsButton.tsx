// The view header's menu of the track the details panel shows: rename, fold
// every card zone, and a catalogue track's way back to in progress.
import { translate } from '../i18n';
import { useContextMenu } from '../kit/ContextMenu';
import { SEPARATOR, type MenuItem } from '../kit/menuItems';
import type { PanelCommands } from '../window/windowCommands';

/** The menu's gap below the button, as the other header menus. */
const MENU_GAP_PX = 4;

export interface PanelActionsButtonProps {
  /** The panel's commands at the moment of the click; null before the card mounted. */
  panel(): PanelCommands | null;
  inCatalog: boolean;
  onBackToInProgress(): void;
}

export function panelActionItems(panel: PanelCommands | null, inCatalog: boolean, onBackToInProgress: () => void): MenuItem[] {
  const items: MenuItem[] = [
    { id: 'rename', label: translate('Rename track'), onSelect: () => panel?.startRename?.() },
    SEPARATOR,
    {
      id: 'zones',
      label: panel?.anyZoneOpen?.() ? translate('Collapse all') : translate('Expand all'),
      onSelect: () => panel?.toggleZones?.(),
    },
  ];
  if (inCatalog) items.push(SEPARATOR, { id: 'wip', label: translate('Back to in progress'), onSelect: onBackToInProgress });
  return items;
}

export function PanelActionsButton({ panel, inCatalog, onBackToInProgress }: PanelActionsButtonProps) {
  const openMenu = useContextMenu();
  const label = translate('Track actions');
  return (
    <button
      type="button"
      className="kit-icon-button pq-panel-actions"
      aria-label={label}
      aria-haspopup="menu"
      data-tip={label}
      onClick={(event) => {
        const box = event.currentTarget.getBoundingClientRect();
        openMenu(
          { clientX: box.left, clientY: box.bottom + MENU_GAP_PX },
          { items: panelActionItems(panel(), inCatalog, onBackToInProgress), opener: event.currentTarget },
        );
      }}
    >
      <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
        <circle cx="3.5" cy="8" r="1.2" />
        <circle cx="8" cy="8" r="1.2" />
        <circle cx="12.5" cy="8" r="1.2" />
      </svg>
    </button>
  );
}
