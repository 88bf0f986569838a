// The import file's sheets, each read from the file the first time it is
// shown and kept for going back to it.
import { useEffect, useState } from 'react';
import { onSpreadsheetProgress, readSpreadsheetSheet, type ReadProgress, type SheetData, type SpreadsheetFile } from '../exchange/openSpreadsheet';

export interface SheetRead {
  sheet: SheetData | null;
  /** The read under way, with its progress. */
  reading: ReadProgress | null;
  readError: string | null;
}

/**
 * Reads `sheetName` of the file once (a text file's one sheet comes already read). A sheet that
 * cannot be read answers the reader's error, kept so that it is not read again.
 */
export function useSheetRead(file: SpreadsheetFile, sheetName: string): SheetRead {
  const [sheets, setSheets] = useState<ReadonlyMap<string, SheetData>>(() => new Map(file.preloaded ? [[file.preloaded.name, file.preloaded]] : []));
  const [reading, setReading] = useState<ReadProgress | null>(null);
  const [readErrors, setReadErrors] = useState<ReadonlyMap<string, string>>(new Map());

  // The current sheet is read once; progress of other sheets is ignored.
  useEffect(() => {
    if (sheets.has(sheetName) || readErrors.has(sheetName)) return;
    let live = true;
    setReading({ stage: 'opening', sheet: sheetName, done: 0, total: 0 });
    const stop = onSpreadsheetProgress((event) => {
      if (live && event.sheet === sheetName) setReading(event);
    });
    readSpreadsheetSheet(file.path, sheetName)
      .then((data) => {
        if (live) setSheets((was) => new Map(was).set(sheetName, data));
      })
      .catch((error: unknown) => {
        if (live) setReadErrors((was) => new Map(was).set(sheetName, error instanceof Error ? error.message : String(error)));
      })
      .finally(() => {
        if (live) setReading(null);
      });
    return () => {
      live = false;
      stop();
    };
  }, [file.path, sheetName, sheets, readErrors]);

  return { sheet: sheets.get(sheetName) ?? null, reading, readError: readErrors.get(sheetName) ?? null };
}
