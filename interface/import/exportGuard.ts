// The CSV export puts an apostrophe before cells a spreadsheet would run as a
// formula; coming back in, the apostrophe goes again.

/** The guard characters: formula starts, and the tab and carriage return that also start one in some programs. */
const GUARDED = /^'[=+\-@\t\r]/;

export function removeExportGuard(cell: string): string {
  return cell.length >= 2 && GUARDED.test(cell) ? cell.slice(1) : cell;
}

export function removeExportGuards(rows: readonly (readonly string[])[]): string[][] {
  return rows.map((row) => row.map(removeExportGuard));
}
