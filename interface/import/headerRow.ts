// The row that holds the column names: sheets often open with a title block.
import { statusWordOf } from './statusWords';

/** Two or more short, non-numeric cells that are mostly not status marks. */
export function looksLikeHeaderRow(cells: readonly string[]): boolean {
  const filled = cells.map((cell) => cell.trim()).filter((cell) => cell !== '');
  if (filled.length < 2) return false;
  if (filled.filter((cell) => statusWordOf(cell)).length * 2 >= filled.length) return false;
  const names = filled.filter((cell) => cell.length <= 40 && !/^[\d.,\s]+$/.test(cell)).length;
  return names >= 0.6 * filled.length;
}

/** The first of the first six rows that looks like names, or -1. */
export function findHeaderRow(rows: readonly (readonly string[])[]): number {
  return rows.slice(0, 6).findIndex(looksLikeHeaderRow);
}
