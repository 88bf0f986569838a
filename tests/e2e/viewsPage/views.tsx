// The export dialog, the Backups tab and the catalogue-open failure screen on
// a page of their own inside a running program's page, for the suites that
// drive them before the windows that host them exist. Built by the tests
// only; never part of the program.
import '../../../interface/theme/tokens.css';
import '../../../interface/kit/kit.css';
import './views.css';
import { useEffect, useState } from 'react';
import { createRoot } from 'react-dom/client';
import { BackupsTab } from '../../../interface/backups/BackupsTab';
import { CatalogOpenErrorScreen } from '../../../interface/backups/CatalogOpenErrorScreen';
import { ExportDialog } from '../../../interface/export/ExportDialog';
import { ConfirmProvider } from '../../../interface/kit/ConfirmProvider';
import { installWindowsFonts } from '../../../interface/shell/fonts';
import { loadLists } from '../../../interface/store/catalog/catalogReads';
import type { CatalogList } from '../../../interface/store/catalog/catalogTypes';
import { openCatalogDb, type CatalogDb } from '../../../interface/store/db/catalogDb';
import type { ExportScope } from '../../../interface/window/dialogs';

export interface ExportOpening {
  scope: ExportScope;
  listIds: string[];
  viewIds: string[] | null;
  selectionIds: string[];
  viewLabel: string | null;
  viewFiltered: boolean;
}

declare global {
  interface Window {
    /** Every flashed or toasted line, oldest first. */
    viewsLog: string[];
    openExport(opening: ExportOpening): void;
    /** Shows the failure screen for this error, as if the catalogue had not opened. */
    showOpenFailure(error: string): void;
  }
}

window.viewsLog = [];
const note = (line: string) => {
  window.viewsLog.push(line);
  const element = document.getElementById('views-log');
  if (element) element.textContent = line;
};

type Opened = { state: 'opening' } | { state: 'failed'; error: string } | { state: 'open'; db: CatalogDb; lists: CatalogList[] };

function Views() {
  const [opened, setOpened] = useState<Opened>({ state: 'opening' });
  const [exporting, setExporting] = useState<ExportOpening | null>(null);

  useEffect(() => {
    openCatalogDb().then(
      async (db) => setOpened({ state: 'open', db, lists: await loadLists(db) }),
      (error: unknown) => setOpened({ state: 'failed', error: String(error) }),
    );
    window.openExport = setExporting;
    window.showOpenFailure = (error) => setOpened({ state: 'failed', error });
  }, []);

  if (opened.state === 'opening') return null;
  if (opened.state === 'failed') return <CatalogOpenErrorScreen error={opened.error} />;
  return (
    <main className="views-page" data-views-ready="">
      <BackupsTab db={opened.db} flash={note} onGoToExchange={() => note('go to Import & export')} />
      <p id="views-log" className="views-log" />
      {exporting && (
        <ExportDialog
          db={opened.db}
          lists={opened.lists}
          initialScope={exporting.scope}
          initialListIds={exporting.listIds}
          scopeInput={{ viewIds: exporting.viewIds, selectionIds: exporting.selectionIds }}
          viewLabel={exporting.viewLabel}
          viewFiltered={exporting.viewFiltered}
          onClose={() => setExporting(null)}
          onToast={note}
        />
      )}
    </main>
  );
}

installWindowsFonts();
createRoot(document.getElementById('root')!).render(
  <ConfirmProvider>
    <Views />
  </ConfirmProvider>,
);
