// Starting a spreadsheet import from the main window: the picker, and the
// reading of the chosen file.
import { openSpreadsheet, type SpreadsheetFile } from '../exchange/openSpreadsheet';
import { spreadsheetExtensions } from '../exchange/spreadsheetFiles';
import { translate } from '../i18n';
import { pick } from '../shell/pickPath';
import type { ImportStart } from '../window/dialogs';

export interface ImportStarter {
  openWizard(file: SpreadsheetFile, start: ImportStart): void;
  flash(message: string): void;
}

/** The spreadsheet picker, then the file read; a failure is logged and told. */
export async function pickSpreadsheet(start: ImportStart, starter: ImportStarter): Promise<void> {
  try {
    const path = await pick({
      title: translate('Import tracks from a spreadsheet'),
      multiple: false,
      filters: [{ name: translate('Spreadsheets'), extensions: [...spreadsheetExtensions] }],
    });
    if (path) starter.openWizard(await openSpreadsheet(path), start);
  } catch (error) {
    console.error('Could not read the file:', error);
    starter.flash(translate("Could not read that file. Check that it's a CSV or Excel workbook."));
  }
}
