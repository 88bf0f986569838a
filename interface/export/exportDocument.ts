// The export's file: its text with the formula guard, and its suggested name.
import { csvLine } from '../exchange/csv';
import type { ExportOptions } from './exportOptions';
import type { ExportTable } from './exportTable';

const FINITE_NUMBER = /^-?\d+(\.\d+)?([eE][+-]?\d+)?$/;

/**
 * A cell a spreadsheet program would run as a formula gets an apostrophe in
 * front: one starting with =, +, @, a tab or a carriage return, or with a
 * hyphen unless the whole text is a finite number (so -5 stays as it is).
 */
export function guardCell(text: string): string {
  if (text === '') return text;
  const first = text[0];
  if (first === '=' || first === '+' || first === '@' || first === '\t' || first === '\r') return `'${text}`;
  if (first === '-' && !(FINITE_NUMBER.test(text) && Number.isFinite(Number(text)))) return `'${text}`;
  return text;
}

/**
 * The file's text: header and rows joined with CR LF, no break after the last
 * line, a byte-order mark first when asked. With the guard on the header is
 * guarded too: a platform or field named "=…" would otherwise run as well.
 */
export function exportDocument(table: ExportTable, options: Pick<ExportOptions, 'delimiter' | 'bom' | 'guard'>): string {
  const line = (cells: readonly string[]) => csvLine(options.guard ? cells.map(guardCell) : cells, options.delimiter);
  const text = [table.header, ...table.rows].map(line).join('\r\n');
  return options.bom ? `\uFEFF${text}` : text;
}

const UNSAFE_RUN = /[\\/:*?"<>|]+/g;
const NAME_PART_LIMIT = 40;

/** A name fit for a file name: unsafe characters and spaces become single hyphens, at most 40 characters. */
export function safeNamePart(name: string): string {
  const cleaned = name
    .trim()
    .replace(UNSAFE_RUN, '-')
    .replace(/\s+/g, '-')
    .replace(/-+/g, '-')
    .replace(/^-|-$/g, '');
  return Array.from(cleaned).slice(0, NAME_PART_LIMIT).join('');
}

function localDate(now: Date): string {
  const two = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

/** "quillmar-{part}-{local date}.csv"; the part names the lists, the view or the number of ticked tracks. */
export function exportFileName(
  options: Pick<ExportOptions, 'scope' | 'listIds'>,
  listNames: Readonly<Record<string, string>>,
  viewLabel: string | null,
  trackCount: number,
  now: Date = new Date(),
): string {
  let part = '';
  if (options.scope === 'lists' && options.listIds.length === 1) part = safeNamePart(listNames[options.listIds[0]] ?? '');
  else if (options.scope === 'lists' && options.listIds.length > 1) part = `${options.listIds.length}-lists`;
  else if (options.scope === 'view' && viewLabel) part = safeNamePart(viewLabel);
  else if (options.scope === 'selection') part = `${trackCount}-tracks`;
  return `${['quillmar', part, localDate(now)].filter((piece) => piece !== '').join('-')}.csv`;
}
