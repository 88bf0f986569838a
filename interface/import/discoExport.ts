// The spreadsheet export of the DISCO catalogue service: its own columns are
// set up for it, and its version rows fold into their main tracks.
import { findHeaderRow } from './headerRow';
import { normalizeHeader } from './headers';
import type { ImportTarget, MapContext, NamedDefinition } from './targets';

export const discoHeaders: ReadonlySet<string> = new Set(
  [
    'track id',
    'album',
    'artist',
    'bpm',
    'comment',
    'composer',
    'genre',
    'grouping',
    'isrc',
    'lyrics',
    'pronumber',
    'pro number',
    'title',
    'year',
    'internal comment',
    'client comment',
    'main track id',
    'nesting position',
    'version label',
    'release date',
    'label',
    'publisher',
    'catalogue number',
  ].map(normalizeHeader),
);

const isReadOnlyHeader = (header: string) => header.trim().toLowerCase().startsWith('[read-only]');
const collapse = (text: string) => text.replace(/\s+/g, ' ').trim();

export function isDiscoExport(headerCells: readonly string[]): boolean {
  const headers = new Set(headerCells.map(normalizeHeader));
  if (!headers.has('track id')) return false;
  return headers.has('grouping') || headers.has('pronumber') || headers.has('main track id') || headerCells.some(isReadOnlyHeader);
}

export interface DiscoListColumn {
  index: number;
  name: string;
  /** Every row with content is marked. */
  all: boolean;
}

/** A column of the user's own that marks with x the rows of one list. */
export function findDiscoListColumn(headers: readonly string[], dataRows: readonly (readonly string[])[]): DiscoListColumn | null {
  const rows = dataRows.filter((row) => row.some((cell) => cell.trim() !== ''));
  for (let index = 0; index < headers.length; index += 1) {
    const name = collapse(headers[index] ?? '');
    if (name === '' || discoHeaders.has(normalizeHeader(name)) || isReadOnlyHeader(name)) continue;
    const cells = rows.map((row) => (row[index] ?? '').trim()).filter((cell) => cell !== '');
    if (cells.length > 0 && cells.every((cell) => cell.toLowerCase() === 'x')) {
      return { index, name, all: cells.length === rows.length };
    }
  }
  return null;
}

export type DiscoSkipNote = 'disco-list' | 'disco-own' | 'disco-versions' | 'one-name';

/** What the DISCO rules make of one column, or null when they leave it alone. */
export interface DiscoSuggestion {
  target: ImportTarget;
  why: 'header' | 'empty';
  skipNote?: DiscoSkipNote;
}

interface DiscoColumn {
  header: string;
  values: readonly string[];
}

const plain = (text: string) => text.trim().toLowerCase();

function definitionNamed(
  kind: 'field' | 'check',
  name: string,
  definitions: readonly NamedDefinition[] | undefined,
): ImportTarget {
  const found = definitions?.find((definition) => plain(definition.name) === plain(name));
  if (kind === 'check') return found ? { kind: 'check', checkId: found.id } : { kind: 'newCheck', name };
  return found ? { kind: 'field', fieldId: found.id } : { kind: 'newField', name };
}

function skipped(values: readonly string[], note: DiscoSkipNote): DiscoSuggestion {
  return values.length > 0 ? { target: { kind: 'skip' }, why: 'header', skipNote: note } : { target: { kind: 'skip' }, why: 'empty' };
}

/** The DISCO rules for every column, in column order; null where a column keeps its proposal. */
export function adjustDiscoSuggestions(
  columns: readonly DiscoColumn[],
  dataRows: readonly (readonly string[])[],
  context: MapContext,
): Array<DiscoSuggestion | null> {
  const list = findDiscoListColumn(
    columns.map((column) => column.header),
    dataRows,
  );
  return columns.map(({ header, values }, index) => {
    const n = normalizeHeader(header);
    if (list?.index === index) {
      return list.all ? skipped(values, 'disco-list') : { target: definitionNamed('check', list.name, context.checks), why: 'header' };
    }
    if (isReadOnlyHeader(header)) return skipped(values, 'disco-own');
    if (n === 'main track id' || n === 'nesting position' || n === 'version label') return skipped(values, 'disco-versions');
    if (values.length === 0) return null;
    if (n === 'track id') return { target: definitionNamed('field', 'DISCO ID', context.textFields), why: 'header' };
    if (n === 'artist' || n === 'composer') {
      if (new Set(values.map(plain)).size === 1) return skipped(values, 'one-name');
      return { target: definitionNamed('field', header, context.textFields), why: 'header' };
    }
    if (n === 'internal comment' || n === 'client comment') {
      return { target: definitionNamed('field', header, context.textFields), why: 'header' };
    }
    return null;
  });
}

export interface DiscoFold {
  rows: string[][];
  folded: number;
  orphans: number;
  disco: boolean;
}

/** Version rows folded into their main rows, their labels gathered in a new last column "Versions". */
export function foldDiscoVersions(rows: readonly (readonly string[])[]): DiscoFold {
  const unchanged = (folded: number, orphans: number, disco: boolean): DiscoFold => ({
    rows: rows.map((row) => [...row]),
    folded,
    orphans,
    disco,
  });
  const h = findHeaderRow(rows);
  if (h < 0 || !isDiscoExport(rows[h])) return unchanged(0, 0, false);
  const headers = rows[h].map(normalizeHeader);
  const column = (name: string) => headers.indexOf(name);
  const [trackId, mainId, versionLabel, title] = ['track id', 'main track id', 'version label', 'title'].map(column);
  if (mainId < 0) return unchanged(0, 0, true);
  const cell = (row: readonly string[], at: number) => (at < 0 ? '' : (row[at] ?? '').trim());
  const dataRows = rows.slice(h + 1);
  const isMain = (row: readonly string[]) => {
    const own = cell(row, trackId);
    const main = cell(row, mainId);
    return own !== '' && (main === '' || main === own);
  };
  const mains = new Map<string, { row: readonly string[]; labels: string[] }>();
  for (const row of dataRows) {
    if (isMain(row) && !mains.has(cell(row, trackId))) mains.set(cell(row, trackId), { row, labels: [] });
  }
  let folded = 0;
  let orphans = 0;
  const kept: Array<{ row: readonly string[]; labels: string[] }> = [];
  for (const row of dataRows) {
    const own = cell(row, trackId);
    const main = cell(row, mainId);
    const isVersion = main !== '' && main !== own;
    const mainRow = isVersion ? mains.get(main) : undefined;
    if (!mainRow) {
      if (isVersion) orphans += 1;
      const ownEntry = isMain(row) ? mains.get(own) : undefined;
      kept.push({ row, labels: ownEntry?.row === row ? ownEntry.labels : [] });
      continue;
    }
    const label = (cell(row, versionLabel) || cell(row, title)).replace(/[,;]+/g, ' ').replace(/\s+/g, ' ').trim();
    if (label !== '') mainRow.labels.push(label);
    folded += 1;
  }
  if (folded === 0) return unchanged(0, orphans, true);
  const width = Math.max(...rows.map((row) => row.length));
  const padded = (row: readonly string[], last: string) => [...row, ...Array<string>(width - row.length).fill(''), last];
  return {
    rows: [...rows.slice(0, h).map((row) => [...row]), padded(rows[h], 'Versions'), ...kept.map((entry) => padded(entry.row, entry.labels.join(', ')))],
    folded,
    orphans,
    disco: true,
  };
}
