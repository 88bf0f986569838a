// A page that reads a sheet the way the import does and answers its rows.
import { readSpreadsheetSheet, type SheetData } from '../../../interface/exchange/openSpreadsheet';

declare global {
  interface Window {
    sheetPage: { read(path: string, sheet: string): Promise<SheetData> };
  }
}

window.sheetPage = { read: readSpreadsheetSheet };
