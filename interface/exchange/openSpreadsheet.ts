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

/**
 * A sheet as the host sends it: the cells row after row, as one text cut by
 * `separator` (which no cell holds), or as texts when no separator was free.
 * Splitting one text natively is far faster than parsing a string per cell.
 */
export interface SheetAnswer {
  name: string;
  rows: number;
  columns: number;
  cells: string | string[];
  separator?: string;
  unmerged: number;
  links: number;
  colored: number;
}

export function sheetOfAnswer(answer: SheetAnswer): SheetData {
  const { rows: count, columns, cells } = answer;
  const texts = count === 0 ? [] : typeof cells === 'string' ? cells.split(answer.separator ?? '') : cells;
  const rows = new Array<string[]>(count);
  for (let row = 0; row < count; row++) rows[row] = texts.slice(row * columns, (row + 1) * columns);
  return { name: answer.name, rows, unmerged: answer.unmerged, links: answer.links, colored: answer.colored };
}

export async function readSpreadsheetSheet(path: string, sheet: string): Promise<SheetData> {
  return sheetOfAnswer(await callCommand<SheetAnswer>('read_spreadsheet_sheet', { path, sheet }));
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
