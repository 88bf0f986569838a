// Starting an import from the window: a spreadsheet (through its
// introduction until that was seen) or the tracks of a folder.
import { useCallback, useEffect } from 'react';
import { pickTrackFolder } from '../files/pickTrackFolder';
import { pickSpreadsheet } from '../import/pickSpreadsheet';
import { isImportIntroSeen } from '../store/catalog/onboardingState';
import type { ImportStart, MainDialogs } from '../window/dialogs';

export interface ImportStarts {
  /** The spreadsheet picker, then the import window for the chosen file. */
  startPicker(start: ImportStart): void;
  startSpreadsheetImport(): void;
  startFolderScan(): void;
}

/** A picker's failure is told with `flash`. */
export function useImportStarts(dialogs: MainDialogs, flash: (message: string) => void): ImportStarts {
  const startPicker = useCallback(
    (start: ImportStart) => void pickSpreadsheet(start, { openWizard: (file, how) => dialogs.show('importWizard', { file, start: how }), flash }),
    [dialogs, flash],
  );
  const startSpreadsheetImport = useCallback(() => {
    if (isImportIntroSeen()) startPicker('pictures');
    else dialogs.show('importIntro', {});
  }, [dialogs, startPicker]);
  const startFolderScan = useCallback(() => {
    void pickTrackFolder(flash).then((path) => path && dialogs.show('folderScan', { path }));
  }, [dialogs, flash]);

  // Other parts of the window ask for the import by this notice.
  useEffect(() => {
    const onAsk = (event: Event) => {
      if ((event as CustomEvent).detail === 'import') startSpreadsheetImport();
    };
    window.addEventListener('quillmar:demo-ask', onAsk);
    return () => window.removeEventListener('quillmar:demo-ask', onAsk);
  }, [startSpreadsheetImport]);

  return { startPicker, startSpreadsheetImport, startFolderScan };
}
