// The import window's head: its title and file, the DISCO note, and the
// sheet, help and close buttons.
import { translate } from '../i18n/translate';

interface ImportHeadProps {
  /** The file's name, with the sheet's when it has several. */
  fileTitle: string;
  disco: boolean;
  /** The sheet button shows (several sheets, one read, no introduction). */
  sheetButton: boolean;
  sheetOpen: boolean;
  /** The help button shows (no introduction on). */
  helpButton: boolean;
  busy: boolean;
  onSheetButton(): void;
  onHelp(): void;
  onClose(): void;
}

export function ImportHead({ fileTitle, disco, sheetButton, sheetOpen, helpButton, busy, onSheetButton, onHelp, onClose }: ImportHeadProps) {
  return (
    <header className="ic-head">
      <div className="ic-head-text">
        <h2 className="ic-title">{translate('Import tracks')}</h2>
        <span className="ic-file">{fileTitle}</span>
        {disco && <span className="ic-note">{translate('This is a DISCO export. Columns are set up for it.')}</span>}
      </div>
      {sheetButton && (
        <button type="button" className="kit-button" disabled={busy} aria-expanded={sheetOpen} onClick={onSheetButton}>
          {translate('Change sheet')}
        </button>
      )}
      {helpButton && (
        <button type="button" className="kit-icon-button ic-help" disabled={busy} aria-label={translate('How the import works')} data-tip={translate('How the import works')} onClick={onHelp}>
          ?
        </button>
      )}
      <button type="button" className="kit-icon-button ic-close" disabled={busy} aria-label={translate('Close')} data-tip={translate('Close')} onClick={onClose}>
        ×
      </button>
    </header>
  );
}
