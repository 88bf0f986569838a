// What one sheet row gives a track, read through the column plan; the same
// reading serves new tracks, merges, fills and the counts before an import.
import { isCheckDoneText } from '../fields/checks';
import { isoParts } from '../format/partialDate';
import { joinDurations, splitDurations } from '../store/files/lengths';
import { splitPipes } from '../store/catalog/importedReleases';
import { findYear, numberText } from './cellNumbers';
import type { ColumnPlan } from './columnPlan';
import { parseImportDate, type DateOrder } from './importDates';
import { readRowTitle } from './rowTitle';
import { rowStatuses } from './rowStatuses';
import { resolveStage, type CellStage } from './stageWords';
import { isLiveWord, splitValues } from './statusWords';
import type { MapContext, TrackStatus } from './targets';

export interface RowDate {
  iso: string;
  /** Stored only when it is not day. */
  precision: 'year' | 'month' | null;
  year: number;
}

export interface RowValues {
  title: string;
  /** Tracks column -> value, the catalogue number and the built-in vocabularies included. */
  columns: Map<string, string>;
  numberCell: string;
  date: RowDate | null;
  durations: string | null;
  stems: boolean;
  stage: CellStage;
  tags: string[];
  attributes: Array<{ listId: string; value: string }>;
  versions: Array<{ label: string; duration: string | null }>;
  statuses: Map<string, TrackStatus>;
  conflict: boolean;
  /** Platform id -> the track's name there. */
  names: Map<string, string>;
  releaseTitles: string[];
  upcs: string[];
}

export interface RowReading {
  plan: ColumnPlan;
  titleColumns: readonly number[];
  dateOrder: DateOrder;
  stageNames: readonly string[];
  context: MapContext;
}

const cellOf = (row: readonly string[], column: number) => (column < 0 ? '' : (row[column] ?? '').trim());

function dateOf(iso: string, precision: 'year' | 'month' | 'day'): RowDate {
  return { iso, precision: precision === 'day' ? null : precision, year: isoParts(iso).year };
}

function yearDate(year: number): RowDate {
  return { iso: `${String(year).padStart(4, '0')}-01-01`, precision: 'year', year };
}

/** The row's values; `dividerYear` dates a row without a date or year of its own. */
export function readRowValues(row: readonly string[], reading: RowReading, dividerYear: number | null): RowValues {
  const { plan } = reading;
  const titled = readRowTitle(row, reading.titleColumns);
  const columns = new Map<string, string>();
  for (const [column, name] of plan.trackColumns) {
    const cell = cellOf(row, column);
    const value = name === 'bpm' ? (numberText(cell) ?? '') : cell;
    if (value !== '') columns.set(name, value);
  }
  for (const [column, name] of plan.vocabColumns) {
    const values = splitValues(cellOf(row, column));
    if (values.length > 0) columns.set(name, values.join(', '));
  }

  const parsed = plan.dateColumn >= 0 ? parseImportDate(cellOf(row, plan.dateColumn), reading.dateOrder) : null;
  const cellYear = plan.yearColumn >= 0 ? findYear(cellOf(row, plan.yearColumn)) : null;
  const date = parsed
    ? dateOf(parsed.iso, parsed.precision)
    : cellYear !== null
      ? yearDate(cellYear)
      : dividerYear !== null
        ? yearDate(dividerYear)
        : null;

  const lengthsCell = cellOf(row, plan.durationsColumn);
  const lengths = lengthsCell === '' || lengthsCell === '-' ? [] : splitDurations(lengthsCell);

  const attributes: RowValues['attributes'] = [];
  for (const [column, listId] of plan.attributeColumns) {
    const cell = cellOf(row, column);
    if (cell === '') continue;
    if (plan.checkIds.has(listId)) {
      if (isCheckDoneText(cell)) attributes.push({ listId, value: '1' });
    } else if (plan.textFieldIds.has(listId)) {
      // The cell the title was read from is the title, not a field value as well.
      if (column !== titled.column || column === plan.titleColumn) attributes.push({ listId, value: cell });
    } else {
      for (const value of splitValues(cell)) attributes.push({ listId, value });
    }
  }

  const labels = plan.versionsColumns.flatMap((column) => splitValues(cellOf(row, column)));
  const { statuses, conflict } = rowStatuses(row, plan.statusColumns, plan.listColumns, plan.wordDecisions, reading.context);
  const names = new Map<string, string>();
  for (const [column, platformId] of plan.nameColumns) {
    const cell = cellOf(row, column);
    if (cell !== '') names.set(platformId, cell);
  }

  return {
    title: titled.title,
    columns,
    numberCell: cellOf(row, plan.numberColumn),
    date,
    durations: lengths.length > 0 ? joinDurations(lengths) : null,
    stems: isLiveWord(cellOf(row, plan.stemsColumn)),
    stage: resolveStage(cellOf(row, plan.boardStageColumn), cellOf(row, plan.stageColumn), reading.stageNames),
    tags: plan.tagColumns.flatMap((column) => splitValues(cellOf(row, column))),
    attributes: attributes.filter(
      (attribute, at) => attributes.findIndex((other) => other.listId === attribute.listId && other.value === attribute.value) === at,
    ),
    versions: labels.map((label, at) => ({ label, duration: lengths[at] ?? null })),
    statuses,
    conflict,
    names,
    releaseTitles: plan.releaseColumn >= 0 && cellOf(row, plan.releaseColumn) !== '' ? splitPipes(cellOf(row, plan.releaseColumn)) : [],
    upcs: plan.upcColumn >= 0 && cellOf(row, plan.upcColumn) !== '' ? splitPipes(cellOf(row, plan.upcColumn)) : [],
  };
}

/**
 * A year for every row: untitled rows with a year divide the sheet; the titled rows after a divider get the
 * year of the previous divider (none before the first); within a group, numbers that restart (10 or more,
 * then 2 or less) give the rows before the restart the year before. The last group gets the last divider's year.
 */
export function inferDividerYears(
  rows: readonly (readonly string[])[],
  titleColumns: readonly number[],
  numberColumn: number,
): Array<number | null> {
  const years: Array<number | null> = rows.map(() => null);
  let group: number[] = [];
  let previous: number | null = null;
  const close = (year: number | null) => {
    if (year === null) return;
    let restart = -1;
    for (let at = 1; at < group.length; at += 1) {
      const before = Number(numberText(cellOf(rows[group[at - 1]], numberColumn)) ?? NaN);
      const now = Number(numberText(cellOf(rows[group[at]], numberColumn)) ?? NaN);
      if (before >= 10 && now <= 2) restart = at;
    }
    group.forEach((row, at) => {
      years[row] = restart >= 0 && at < restart ? year - 1 : year;
    });
  };
  rows.forEach((row, index) => {
    if (readRowTitle(row, titleColumns).title !== '') {
      group.push(index);
      return;
    }
    const year = row.map((cell) => findYear(cell)).find((found) => found !== null) ?? null;
    if (year === null) return;
    close(previous);
    group = [];
    previous = year;
  });
  close(previous);
  return years;
}
