// A read sheet turned into a proposal: a target and a reason for every
// column, the title columns, and how many rows are tracks.
import { findYear } from './cellNumbers';
import { adjustDiscoSuggestions, isDiscoExport, type DiscoSkipNote } from './discoExport';
import { isWorkColumnHeader, normalizeHeader } from './headers';
import { aliasFromHeader } from './platformNames';
import { rowTitle } from './rowTitle';
import { suggestTarget, type SuggestionReason } from './suggestTarget';
import { targetKey } from './targetNames';
import type { AliasPlatform, ImportTarget, MapContext, TrackTargetKey } from './targets';

export interface ColumnInfo {
  index: number;
  /** The header cell, collapsed and trimmed; empty without a header row. */
  header: string;
  /** Up to three distinct values, in order of appearance among the sampled ones. */
  samples: string[];
  /** Data rows with a value in this column. */
  filled: number;
  suggestion: ImportTarget;
  why: SuggestionReason;
  skipNote?: DiscoSkipNote;
  /** For a column whose field went to a fuller column ("taken"): what it had proposed. */
  proposal?: ImportTarget;
}

export interface SheetAnalysis {
  columns: ColumnInfo[];
  dataRows: string[][];
  /** Data rows that have a title. */
  trackRows: number;
  /** Untitled data rows with a year in them, such as a "2019" row between groups. */
  dividers: number;
  titleFallbacks: number[];
  /** Every title-like column, most filled first. */
  titleLike: number[];
  /** Headers of skipped to-do and fix-note columns. */
  workColumns: string[];
}

const SAMPLE_SIZE = 400;

/** At most 400 values, evenly spaced through the column. */
export function evenSample(values: readonly string[]): string[] {
  if (values.length <= SAMPLE_SIZE) return [...values];
  const step = values.length / SAMPLE_SIZE;
  return Array.from({ length: SAMPLE_SIZE }, (_, at) => values[Math.floor(at * step)]);
}

/** Track keys that one column keeps when several propose them: the fullest. */
const singleColumnKeys: readonly TrackTargetKey[] = [
  'title',
  'catalogNumber',
  'bpm',
  'musicalKey',
  'date',
  'year',
  'durations',
  'description',
  'notes',
  'isrc',
  'iswc',
  'upc',
  'release',
  'stems',
  'duplicateFlag',
  'folderPath',
  'projectFolder',
  'projectFile',
  'stemsFolder',
  'stage',
  'boardStage',
  'versions',
];

const TITLE_WORDS = /(?:^| )(?:title|name|название|имя|трек|track)(?: |$)/;
const collapse = (text: string) => text.replace(/\s+/g, ' ').trim();

interface Column extends ColumnInfo {
  values: string[];
}

function proposeRepeated(column: Column, sample: readonly string[], context: MapContext, held: ReadonlySet<string>): void {
  const proposal = suggestTarget(column.header, sample, context);
  if (proposal.target.kind === 'track' && proposal.target.key === 'musicalKey') {
    const n = normalizeHeader(column.header);
    const field = context.textFields.find((definition) => normalizeHeader(definition.name) === n);
    const target: ImportTarget = field ? { kind: 'field', fieldId: field.id } : { kind: 'newField', name: column.header };
    if (!held.has(targetKey(target) ?? '')) {
      column.suggestion = target;
      column.why = field ? 'header' : 'new';
      return;
    }
  } else if (proposal.target.kind === 'track' && proposal.why === 'values') {
    column.suggestion = proposal.target;
    column.why = 'values';
    return;
  }
  column.suggestion = { kind: 'skip' };
  column.why = 'duplicate';
}

/** The proposal for every column of the rows below header row `h` (-1: every row is data). */
export function analyseSheet(rows: readonly (readonly string[])[], context: MapContext, h: number): SheetAnalysis {
  const headerCells = h >= 0 ? (rows[h] ?? []) : [];
  const dataRows = (h >= 0 ? rows.slice(h + 1) : rows).map((row) => [...row]);
  const width = Math.max(headerCells.length, ...rows.map((row) => row.length), 0);

  const seenHeaders = new Set<string>();
  const held = new Set<string>();
  const columns: Column[] = [];
  for (let index = 0; index < width; index += 1) {
    const header = collapse(headerCells[index] ?? '');
    const values = dataRows.map((row) => (row[index] ?? '').trim()).filter((value) => value !== '');
    const sample = evenSample(values);
    const column: Column = {
      index,
      header,
      samples: [...new Set(sample)].slice(0, 3),
      filled: values.length,
      suggestion: { kind: 'skip' },
      why: 'empty',
      values,
    };
    const n = normalizeHeader(header);
    if (n !== '' && seenHeaders.has(n)) proposeRepeated(column, sample, context, held);
    else ({ target: column.suggestion, why: column.why } = suggestTarget(header, sample, context));
    if (n !== '') seenHeaders.add(n);
    const key = targetKey(column.suggestion);
    if (key !== null) held.add(key);
    columns.push(column);
  }

  if (isDiscoExport(headerCells)) {
    adjustDiscoSuggestions(columns, dataRows, context).forEach((rule, index) => {
      if (!rule) return;
      Object.assign(columns[index], { suggestion: rule.target, why: rule.why });
      if (rule.skipNote) columns[index].skipNote = rule.skipNote;
    });
  }

  const proposedPlatforms: AliasPlatform[] = columns.flatMap((column) =>
    column.suggestion.kind === 'platform' && column.suggestion.platformId === null
      ? [{ name: column.suggestion.name, platformId: null }]
      : [],
  );
  if (proposedPlatforms.length > 0) {
    for (const column of columns) {
      if (column.suggestion.kind !== 'newField') continue;
      const alias = aliasFromHeader(column.header, context, proposedPlatforms);
      if (alias) Object.assign(column, { suggestion: alias, why: 'header' });
    }
  }

  for (const key of singleColumnKeys) {
    const rivals = columns.filter((column) => column.suggestion.kind === 'track' && column.suggestion.key === key);
    if (rivals.length < 2) continue;
    const keeper = rivals.reduce((best, column) => (column.filled > best.filled ? column : best));
    for (const column of rivals) {
      if (column !== keeper) Object.assign(column, { proposal: column.suggestion, suggestion: { kind: 'skip' }, why: 'taken' });
    }
  }

  const titleLike = columns
    .filter((column) => column.filled > 0 && TITLE_WORDS.test(normalizeHeader(column.header)))
    .sort((a, b) => b.filled - a.filled)
    .map((column) => column.index);
  const isTitle = (column: Column) => column.suggestion.kind === 'track' && column.suggestion.key === 'title';
  if (!columns.some(isTitle)) {
    const promoted =
      titleLike.find((index) => !['platform', 'alias'].includes(columns[index].suggestion.kind)) ??
      titleLike.find((index) => columns[index].suggestion.kind === 'alias');
    if (promoted !== undefined) Object.assign(columns[promoted], { suggestion: { kind: 'track', key: 'title' }, why: 'promoted' });
  }

  const titleIndex = columns.find(isTitle)?.index ?? -1;
  const titleFallbacks = titleLike.filter((index) => index !== titleIndex);
  const titleCols = titleIndex < 0 ? [] : [titleIndex, ...titleFallbacks];
  let trackRows = 0;
  let dividers = 0;
  for (const row of dataRows) {
    if (rowTitle(row, titleCols) !== '') trackRows += 1;
    else if (row.some((cell) => findYear(cell) !== null)) dividers += 1;
  }
  const workColumns = columns
    .filter((column) => column.suggestion.kind === 'skip' && isWorkColumnHeader(column.header))
    .map((column) => column.header);

  return {
    columns: columns.map(({ values: _values, ...info }) => info),
    dataRows,
    trackRows,
    dividers,
    titleFallbacks,
    titleLike,
    workColumns,
  };
}
