// The CSV text format shared by the import and the export: separator
// detection, splitting into rows of fields, and quoting when writing.

export type CsvSeparator = ',' | ';' | '\t';

const CANDIDATES: readonly CsvSeparator[] = [',', ';', '\t'];

/** Comma unless semicolons or tabs outnumber commas outside quotes in the first five lines. */
export function detectCsvSeparator(text: string): CsvSeparator {
  const counts = new Map<CsvSeparator, number>(CANDIDATES.map((s) => [s, 0]));
  let inQuotes = false;
  let lines = 0;
  for (let i = 0; i < text.length && lines < 5; i++) {
    const ch = text[i];
    if (ch === '"') {
      if (inQuotes && text[i + 1] === '"') {
        i++;
      } else {
        inQuotes = !inQuotes;
      }
    } else if (!inQuotes) {
      if (ch === ',' || ch === ';' || ch === '\t') counts.set(ch, counts.get(ch)! + 1);
      else if (ch === '\n') lines++;
    }
  }
  let best: CsvSeparator = ',';
  for (const candidate of CANDIDATES) {
    if (counts.get(candidate)! > counts.get(best)!) best = candidate;
  }
  return counts.get(best)! > counts.get(',')! ? best : ',';
}

/** Rows of text fields; quotes may hold separators and line breaks, carriage returns outside them are dropped. */
export function parseCsv(text: string, separator: string = detectCsvSeparator(text)): string[][] {
  const rows: string[][] = [];
  let row: string[] = [];
  let field = '';
  let inQuotes = false;
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    if (inQuotes) {
      if (ch === '"') {
        if (text[i + 1] === '"') {
          field += '"';
          i++;
        } else {
          inQuotes = false;
        }
      } else {
        field += ch;
      }
    } else if (ch === '"') {
      inQuotes = true;
    } else if (ch === separator) {
      row.push(field);
      field = '';
    } else if (ch === '\n') {
      row.push(field);
      rows.push(row);
      row = [];
      field = '';
    } else if (ch !== '\r') {
      field += ch;
    }
  }
  if (field !== '' || row.length > 0) {
    row.push(field);
    rows.push(row);
  }
  return rows;
}

/** The field as written: in double quotes, inner quotes doubled, when it holds a quote, a line break or the separator. */
export function csvField(text: string, separator: string = ','): string {
  const needsQuotes = text.includes('"') || text.includes('\n') || text.includes('\r') || text.includes(separator);
  return needsQuotes ? `"${text.replaceAll('"', '""')}"` : text;
}

/** One line of fields, without its line break. */
export function csvLine(fields: readonly string[], separator: string = ','): string {
  return fields.map((field) => csvField(field, separator)).join(separator);
}
