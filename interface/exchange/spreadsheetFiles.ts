// What the import window knows of a file before opening it: names,
// extensions and the size shown beside it.

/** The file types the import's open dialog offers, in this order. */
export const spreadsheetExtensions = ['csv', 'xlsx', 'xlsm', 'xls', 'xlsb', 'ods'] as const;

/** Files opened as workbooks through the host; anything else is read as CSV text. */
export const workbookExtensions = ['xlsx', 'xlsm', 'xls', 'xlsb', 'ods'] as const;

/** The text after the last slash or backslash. */
export function fileNameOf(path: string): string {
  return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

/** The text after the last dot of the file name, lower-cased; empty without a dot. */
export function extensionOf(path: string): string {
  const name = fileNameOf(path);
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot + 1).toLowerCase();
}

export function isWorkbookFile(path: string): boolean {
  return (workbookExtensions as readonly string[]).includes(extensionOf(path));
}

/** 1024-based: "512 B", "3 KB", "1.5 MB" (not translated). */
export function formatFileSize(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1048576) return `${Math.round(bytes / 1024)} KB`;
  return `${(bytes / 1048576).toFixed(1)} MB`;
}
