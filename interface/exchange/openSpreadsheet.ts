// Opening a file for import: workbooks through the host's sheet commands,
// any other file as text split by the CSV reader into one ready-made sheet.
import { callCommand, listenEvent } from '../shell/host';
import { parseCsv } from './csv';
import { fileNameOf, isWorkbookFile } from './spreadsheetFiles';

export interface WorkbookInfo {
  sheets: string[];
  bytes: number;
}

export interface SheetData {
  name: string;
  rows: string[][];
  unmerged: number;
  links: number;
  colored: number;
}

export interface ReadProgress {
  stage: 'opening' | 'parsing' | 'converting' | 'done';
  sheet: string;
  done: number;
  total: number;
}

export interface SpreadsheetFile {
  path: string;
  fileName: string;
  bytes: number;
  sheetNames: string[];
  /** A text file's one sheet, already read; such a file never reaches readSpreadsheetSheet. */
  preloaded?: SheetData;
}

/** Fails with the host command's error text. */
export async function openSpreadsheet(path: string): Promise<SpreadsheetFile> {
  const fileName = fileNameOf(path);
  if (isWorkbookFile(path)) {
    const info = await callCommand<WorkbookInfo>('list_spreadsheet_sheets', { path });
    return { path, fileName, bytes: info.bytes, sheetNames: info.sheets };
  }
  const text = await callCommand<string>('read_text_file', { path });
  return {
    path,
    fileName,
    bytes: text.length,
    sheetNames: [fileName],
    preloaded: { name: fileName, rows: parseCsv(text), unmerged: 0, links: 0, colored: 0 },
  };
}

export function readSpreadsheetSheet(path: string, sheet: string): Promise<SheetData> {
  return callCommand<SheetData>('read_spreadsheet_sheet', { path, sheet });
}

/**
 * Hands every "spreadsheet-progress" payload to `callback` and answers the function that stops
 * listening. The listening request goes out before any read requested after this call.
 */
export function onSpreadsheetProgress(callback: (progress: ReadProgress) => void): () => void {
  let stopped = false;
  let unlisten: (() => void) | null = null;
  void listenEvent<ReadProgress>('spreadsheet-progress', (event) => {
    if (!stopped) callback(event.payload);
  }).then((stop) => {
    if (stopped) stop();
    else unlisten = stop;
  });
  return () => {
    stopped = true;
    unlisten?.();
  };
}
