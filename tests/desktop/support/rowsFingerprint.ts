// A short fingerprint of many rows, the same in the page and in Node: the row
// count and a hash of each run of rows' JSON text, so a mismatch names where.

export interface RowsFingerprint {
  rows: number;
  /** FNV-1a over the UTF-16 units of each run's JSON text, as hexadecimal. */
  runs: string[];
}

const ROWS_PER_RUN = 20_000;

function fnv1a(text: string): string {
  let hash = 0x811c9dc5;
  for (let at = 0; at < text.length; at++) {
    hash ^= text.charCodeAt(at);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return `${text.length.toString(16)}:${hash.toString(16)}`;
}

export function rowsFingerprint(rows: readonly unknown[]): RowsFingerprint {
  const runs: string[] = [];
  for (let start = 0; start < rows.length; start += ROWS_PER_RUN) runs.push(fnv1a(JSON.stringify(rows.slice(start, start + ROWS_PER_RUN))));
  return { rows: rows.length, runs };
}
