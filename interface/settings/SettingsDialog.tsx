// The settings window: a modal panel over the main window with a rail of
// tabs. Each tab reads what it needs when shown and writes at once.
import { InProgressTab } from '../board/settings/InProgressTab';
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { translate } from '../i18n/translate';
import { isConfirmOpen } from '../kit/ConfirmDialog';
import { isTabKey, trapTab } from '../kit/dialogFocus';
import { useBodyClass } from '../kit/useBodyClass';
import type { CatalogDb } from '../store/db/catalogDb';
import type { UndoCommands } from '../store/undo/undoCommands';
import { BackupsTab } from '../backups/BackupsTab';
import { MusicFoldersTab, type MusicFoldersTabProps } from '../files/musicFolders/MusicFoldersTab';
import { ShortcutsEditor } from '../shortcuts/ShortcutsEditor';
import { AboutTab } from './AboutTab';
import { AppearanceTab } from './AppearanceTab';
import { ExchangeTab } from './ExchangeTab';
import { isLicencesOpen } from './LicencesDialog';
import { PlatformsTab } from './platforms/PlatformsTab';
import { ChecksTab } from './definitions/ChecksTab';
import { FieldsTab } from './definitions/FieldsTab';
import { VocabulariesTab } from './definitions/VocabulariesTab';
import { YourDetailsTab } from './YourDetailsTab';
import { rememberSettingsTab, settingsGroups, tabTitle, type SettingsTabId } from './settingsTabs';
import { SettingsTabIcon } from './SettingsTabIcon';
import './settings.css';

export interface SettingsWindow {
  db: CatalogDb | null;
  /** The catalogue changed; the main window reads it again. */
  onChanged(): void;
  onClose(): void;
  onImport(): void;
  onScanFolder(): void;
  onRunSetup(): void;
  onExport(): void;
  onClearCatalog(): void;
  flash(text: string): void;
  scheduleUndo: UndoCommands['scheduleUndo'];
  onShowTracksWithoutFiles(): void;
  /** A rise opens the Files tab at its linking view. */
  linkRequest: number;
  /** A rise makes the In progress tab read again. */
  dataVersion: number;
  openFolderScan: MusicFoldersTabProps['openFolderScan'];
  openRelink: MusicFoldersTabProps['openRelink'];
}

/** Another modal window is open over this one (it comes later in the page). */
function coveredByDialog(card: HTMLElement): boolean {
  const modals = [...document.querySelectorAll('[aria-modal="true"]')];
  return modals.length > 0 && modals[modals.length - 1] !== card && !card.contains(modals[modals.length - 1]);
}

export interface SettingsDialogProps extends SettingsWindow {
  initialTab: SettingsTabId;
}

/** Whether the key comes from where typing happens: a text field or a text composition. */
function typingKey(event: KeyboardEvent): boolean {
  if (event.isComposing) return true;
  const target = event.target;
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable || target instanceof HTMLTextAreaElement) return true;
  return target instanceof HTMLInputElement && !['checkbox', 'radio', 'button', 'range'].includes(target.type);
}

export function SettingsDialog(props: SettingsDialogProps) {
  const { initialTab, onClose, linkRequest } = props;
  const [tab, setTab] = useState<SettingsTabId>(initialTab);
  const card = useRef<HTMLDivElement>(null);
  const latestClose = useRef(onClose);
  latestClose.current = onClose;
  useBodyClass('settings-open', true);

  useEffect(() => setTab(initialTab), [initialTab]);
  useEffect(() => {
    if (linkRequest > 0) setTab('files');
  }, [linkRequest]);
  useEffect(() => rememberSettingsTab(tab), [tab]);

  // The focus goes back where it was when the window closes.
  useLayoutEffect(() => {
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    card.current?.focus();
    return () => before?.focus();
  }, []);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const element = card.current;
      if (!element || isConfirmOpen() || isLicencesOpen() || coveredByDialog(element)) return;
      if (event.key === 'Escape') {
        if (typingKey(event)) return;
        event.preventDefault();
        event.stopPropagation();
        latestClose.current();
      } else if (isTabKey(event)) {
        if (trapTab(element, event.shiftKey)) event.preventDefault();
        event.stopPropagation();
      }
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, []);

  return createPortal(
    <div
      className="settings-scrim"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div className="settings-card" role="dialog" aria-modal="true" aria-label={translate('Settings')} tabIndex={-1} ref={card}>
        <nav className="settings-rail" aria-label={translate('Settings')}>
          {settingsGroups.map((group) => (
            <div key={group.id} className="settings-rail-group" role="group" aria-label={group.title()}>
              <div className="kit-section-label settings-rail-title">{group.title()}</div>
              {group.tabs.map((item) => (
                <button
                  key={item.id}
                  type="button"
                  className={`kit-rail-row settings-rail-tab${item.id === tab ? ' is-current' : ''}`}
                  aria-current={item.id === tab ? 'page' : undefined}
                  data-tab={item.id}
                  onClick={() => setTab(item.id)}
                >
                  <SettingsTabIcon tab={item.id} />
                  <span>{item.title()}</span>
                </button>
              ))}
            </div>
          ))}
        </nav>
        <section className="settings-main" aria-label={tabTitle(tab)}>
          <header className="settings-head">
            <h2 className="settings-title">{tabTitle(tab)}</h2>
            <button type="button" className="kit-icon-button settings-close" aria-label={translate('Close settings')} data-tip={translate('Close settings')} onClick={onClose}>
              <svg className="pq-icon" viewBox="0 0 16 16" aria-hidden="true">
                <path d="M4 4l8 8M12 4l-8 8" />
              </svg>
            </button>
          </header>
          <div className="settings-body" key={tab} data-tab-body={tab}>
            <TabBody {...props} tab={tab} onTab={setTab} />
          </div>
        </section>
      </div>
    </div>,
    document.body,
  );
}

function TabBody(props: SettingsWindow & { tab: SettingsTabId; onTab(tab: SettingsTabId): void }): ReactNode {
  const { tab, db, flash } = props;
  switch (tab) {
    case 'you':
      return <YourDetailsTab flash={flash} />;
    case 'appearance':
      return <AppearanceTab />;
    case 'exchange':
      return (
        <ExchangeTab
          onGoToBackups={() => props.onTab('backups')}
          onImport={props.onImport}
          onScanFolder={props.onScanFolder}
          onExport={props.onExport}
          onRunSetup={props.onRunSetup}
          onClearCatalog={props.onClearCatalog}
        />
      );
    case 'backups':
      return <BackupsTab db={db} flash={flash} onGoToExchange={() => props.onTab('exchange')} />;
    case 'about':
      return <AboutTab db={db} flash={flash} />;
    case 'platforms':
      return db ? <PlatformsTab db={db} flash={flash} onChanged={props.onChanged} scheduleUndo={props.scheduleUndo} /> : null;
    case 'vocab':
      return <VocabulariesTab db={db} flash={flash} onChanged={props.onChanged} />;
    case 'fields':
      return <FieldsTab db={db} flash={flash} onChanged={props.onChanged} />;
    case 'checks':
      return <ChecksTab db={db} flash={flash} onChanged={props.onChanged} scheduleUndo={props.scheduleUndo} />;
    case 'inprogress':
      return db ? <InProgressTab db={db} flash={flash} onChanged={props.onChanged} scheduleUndo={props.scheduleUndo} dataVersion={props.dataVersion} /> : null;
    case 'shortcuts':
      return <ShortcutsEditor />;
    case 'files':
      return db ? (
        <MusicFoldersTab
          db={db}
          onFlash={flash}
          onChanged={props.onChanged}
          onScheduleUndo={props.scheduleUndo}
          openLink={props.linkRequest}
          onShowMissing={props.onShowTracksWithoutFiles}
          openFolderScan={props.openFolderScan}
          openRelink={props.openRelink}
        />
      ) : null;
  }
}
