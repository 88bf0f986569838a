// The export to a spreadsheet: reads what it offers from the catalogue, then
// shows the choices (which tracks, which columns, the file's settings and a
// preview) that end in the save dialog and the file.
import { useEffect, useState } from 'react';
import { translate } from '../i18n/translate';
import type { CatalogDb } from '../store/db/catalogDb';
import { loadExportCatalogue, type ExportCatalogue } from './exportCatalogue';
import { ExportChoices, type ChoicesProps } from './ExportChoices';
import { ExportFrame } from './ExportFrame';
import './export.css';

export interface ExportDialogProps extends Omit<ChoicesProps, 'catalogue'> {
  db: CatalogDb;
}

type Loaded = { state: 'reading' } | { state: 'failed'; error: string } | { state: 'ready'; catalogue: ExportCatalogue };

/** A failed read is shown in the dialog, which then only closes. */
export function ExportDialog(props: ExportDialogProps) {
  const { db, onClose } = props;
  const [loaded, setLoaded] = useState<Loaded>({ state: 'reading' });

  useEffect(() => {
    let current = true;
    loadExportCatalogue(db).then(
      (catalogue) => current && setLoaded({ state: 'ready', catalogue }),
      (error: unknown) => current && setLoaded({ state: 'failed', error: String(error) }),
    );
    return () => {
      current = false;
    };
  }, [db]);

  return loaded.state === 'ready' ? (
    <ExportChoices {...props} catalogue={loaded.catalogue} />
  ) : (
    <ReadingCatalog error={loaded.state === 'failed' ? loaded.error : null} onClose={onClose} />
  );
}

function ReadingCatalog({ error, onClose }: { error: string | null; onClose(): void }) {
  return (
    <ExportFrame keys={{ onEscape: onClose }}>
      <p className={error ? 'export-error' : 'export-reading'} role={error ? 'alert' : 'status'}>
        {error ? translate("Couldn't read the catalog: {err}", { err: error }) : translate('Reading the catalog…')}
      </p>
      <div className="kit-dialog-buttons">
        <button type="button" className="kit-button" onClick={onClose}>
          {translate('Close')}
        </button>
      </div>
    </ExportFrame>
  );
}
