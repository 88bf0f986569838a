// The Import & export tab: the two ways a catalogue leaves the app, the four
// ways tracks come in or go out, and clearing the catalogue.
import { translate } from '../i18n/translate';
import { CatalogRoutesNote } from '../backups/CatalogRoutesNote';

export interface ExchangeTabProps {
  onGoToBackups(): void;
  onImport(): void;
  onScanFolder(): void;
  onExport(): void;
  onRunSetup(): void;
  onClearCatalog(): void;
}

export function ExchangeTab(props: ExchangeTabProps) {
  const actions: ReadonlyArray<[string, string, () => void]> = [
    [translate('Import tracks…'), translate('From a CSV or an Excel workbook'), props.onImport],
    [translate('Add tracks from a folder…'), translate('Names and lengths read from the files'), props.onScanFolder],
    [translate('Export to a spreadsheet…'), translate('Pick the tracks and the columns — not a backup'), props.onExport],
    [translate('Run setup again…'), translate('The first-run questions, without clearing anything'), props.onRunSetup],
  ];
  return (
    <div className="settings-tab">
      <CatalogRoutesNote here="spreadsheet" onGo={(route) => route === 'backup' && props.onGoToBackups()} />
      <div className="settings-actions">
        {actions.map(([title, description, run]) => (
          <button key={title} type="button" className="settings-action" onClick={run}>
            <span className="settings-action-title">{title}</span>
            <span className="settings-action-description">{description}</span>
          </button>
        ))}
      </div>
      <section className="settings-danger" aria-label={translate('Clear catalog')}>
        <div className="settings-row-text">
          <div className="settings-row-title">{translate('Clear catalog')}</div>
          <p className="settings-row-description">
            {translate('Start the catalog over — tracks only, or everything back to a fresh install. You choose which, and a backup is saved first.')}
          </p>
        </div>
        <button type="button" className="kit-button is-danger" onClick={props.onClearCatalog}>
          {translate('Clear catalog…')}
        </button>
      </section>
    </div>
  );
}
