// The select answer in columns, as the host sends large results: every text
// once in a table, each column an array of values (texts as their place in
// the table). It parses several times faster than the same rows as objects.
import type { Row } from './sqlValues';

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

/** Every coded column of the answer turned into its texts, in place. */
function decodeAnswer(answer: ColumnAnswer): void {
  for (const block of answer.blocks) {
    for (let column = 0; column < block.columns.length; column++) {
      if (block.coded[column]) decodeTexts(block.cells[column], answer.texts);
    }
  }
}

/** An answer read column by column: no row objects are made. */
export interface ColumnTable {
  rows: number;
  /** The column's value in every row; a name the answer lacks gives undefined, as a row would. */
  column(name: string): readonly unknown[];
}

/**
 * The answer's cells by column name, every block's rows in order (a later
 * column of a repeated name wins, as in the rows). Consumes the answer.
 */
export function columnTable(answer: ColumnAnswer): ColumnTable {
  decodeAnswer(answer);
  let rows = 0;
  for (const block of answer.blocks) rows += block.rows;
  const byName = new Map<string, unknown[]>();
  let offset = 0;
  for (const block of answer.blocks) {
    block.columns.forEach((name, column) => {
      // A block of its own keeps its arrays; several share arrays of every row.
      if (answer.blocks.length === 1) {
        byName.set(name, block.cells[column]);
        return;
      }
      let cells = byName.get(name);
      if (!cells) byName.set(name, (cells = new Array<unknown>(rows).fill(undefined)));
      for (let at = 0; at < block.rows; at++) cells[offset + at] = block.cells[column][at];
    });
    offset += block.rows;
  }
  const missing = new Array<unknown>(rows).fill(undefined);
  return { rows, column: (name) => byName.get(name) ?? missing };
}

/**
 * The rows the answer stands for, each an object keyed by column name in
 * column order (a later column of a repeated name wins), equal to the rows the
 * host answers without a form. Consumes the answer's cell arrays.
 */
export function rowsOfColumns<T extends Row = Row>(answer: ColumnAnswer): T[] {
  const rows: T[] = [];
  decodeAnswer(answer);
  for (const block of answer.blocks) {
    const { columns, cells } = block;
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
