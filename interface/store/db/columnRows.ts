// The select answer in columns, as the host sends large results: every text
// once in a table, each column an array of values (texts as their place in
// the table). It parses several times faster than the same rows as objects.
import type { Row } from './db';

export interface ColumnBlock {
  rows: number;
  columns: string[];
  /** Per column: whether its cells are places in the text table (or null). */
  coded: boolean[];
  cells: unknown[][];
}

export interface ColumnAnswer {
  texts: string[];
  blocks: ColumnBlock[];
}

/** A coded column's cells turned into their texts, in place. */
function decodeTexts(cells: unknown[], texts: readonly string[]): void {
  for (let at = 0; at < cells.length; at++) {
    const place = cells[at];
    if (place !== null) cells[at] = texts[place as number];
  }
}

/**
 * The rows the answer stands for, each an object keyed by column name in
 * column order (a later column of a repeated name wins), equal to the rows the
 * host answers without a form. Consumes the answer's cell arrays.
 */
export function rowsOfColumns<T extends Row = Row>(answer: ColumnAnswer): T[] {
  const rows: T[] = [];
  for (const block of answer.blocks) {
    const { columns, cells } = block;
    for (let column = 0; column < columns.length; column++) {
      if (block.coded[column]) decodeTexts(cells[column], answer.texts);
    }
    // A "__proto__" column must stay a plain member, as the JSON reader makes it.
    const plain = !columns.includes('__proto__');
    for (let at = 0; at < block.rows; at++) {
      const row: Row = {};
      for (let column = 0; column < columns.length; column++) {
        if (plain) row[columns[column]] = cells[column][at];
        else Object.defineProperty(row, columns[column], { value: cells[column][at], enumerable: true, writable: true, configurable: true });
      }
      rows.push(row as T);
    }
  }
  return rows;
}
