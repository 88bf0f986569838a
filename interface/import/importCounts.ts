// The import window's counts, recomputed on every change: how many tracks go
// in, how many are there already, and what blocks the Import button.
import type { KnownRelease } from '../store/catalog/importedReleases';
import { translate } from '../i18n/translate';
import { plannedBoardStages, planImportReleases } from './importPlans';
import type { DuplicatePolicy, ImportMapping } from './importTypes';
import { sameTitleGroups } from './rowIdentity';
import { rowTitle } from './rowTitle';
import { statusWordOf } from './statusWords';
import { titleColumns } from './targetNames';
import { isWorkColumnHeader } from './headers';
import type { ColumnInfo } from './analyseSheet';

export interface UnknownMarks {
  column: number;
  count: number;
  words: string[];
}

export interface ImportCounts {
  titleColumn: number;
  titleCols: number[];
  /** Rows with a title. */
  rows: number;
  inCatalogue: number;
  /** Up to four titles already in the catalogue. */
  examples: string[];
  merged: number;
  newTracks: number;
  updates: number;
  numberCollisions: number;
  releases: { releases: number; tracks: number };
  newStages: string[];
  workColumns: string[];
  unknownMarks: UnknownMarks[];
}

export interface CountInput {
  dataRows: readonly (readonly string[])[];
  columns: readonly ColumnInfo[];
  mapping: ImportMapping;
  /** Title-like columns the user took out of the title chain. */
  removedFallbacks: ReadonlySet<number>;
  existingTitles: ReadonlySet<string>;
  existingNumbers: ReadonlySet<string>;
  existingReleases: readonly KnownRelease[];
  stageNames: readonly string[];
}

const EXAMPLES = 4;
const plainHeader = (header: string) => header.trim().toLowerCase().replace(/\s+/g, ' ');

export function countImport(input: CountInput): ImportCounts {
  const { dataRows, mapping } = input;
  const titleColumn = mapping.targets.findIndex((target) => target.kind === 'track' && target.key === 'title');
  const titleCols = titleColumns({ titleFrom: mapping.titleFrom.filter((column) => !input.removedFallbacks.has(column)) }, titleColumn);
  const titled = dataRows.filter((row) => rowTitle(row, titleCols) !== '');
  const examples: string[] = [];
  let inCatalogue = 0;
  for (const row of titled) {
    const title = rowTitle(row, titleCols);
    if (!input.existingTitles.has(title.toLowerCase())) continue;
    inCatalogue += 1;
    if (examples.length < EXAMPLES) examples.push(title);
  }
  const policy: DuplicatePolicy = mapping.onDuplicate;
  const { merged } = sameTitleGroups(titled, mapping.targets, titleCols, policy === 'add' ? new Set() : input.existingTitles);
  const newTracks = Math.max(0, policy === 'add' ? titled.length - merged : titled.length - inCatalogue - merged);
  const numberColumn = mapping.targets.findIndex((target) => target.kind === 'track' && target.key === 'catalogNumber');
  const numberCollisions =
    numberColumn < 0 ? 0 : titled.filter((row) => input.existingNumbers.has((row[numberColumn] ?? '').trim().toLowerCase())).length;
  const planning = { ...mapping, titleFrom: titleCols };
  const unknownMarks: UnknownMarks[] = [];
  mapping.targets.forEach((target, column) => {
    if (target.kind !== 'platform') return;
    const odd = titled.map((row) => (row[column] ?? '').trim()).filter((cell) => cell !== '' && !statusWordOf(cell));
    if (odd.length > 0) unknownMarks.push({ column, count: odd.length, words: [...new Set(odd)] });
  });
  return {
    titleColumn,
    titleCols,
    rows: titled.length,
    inCatalogue,
    examples,
    merged,
    newTracks,
    updates: policy === 'fill' ? inCatalogue : 0,
    numberCollisions,
    releases: planImportReleases(dataRows, planning, input.existingTitles, input.existingReleases),
    newStages: plannedBoardStages(dataRows, planning, input.stageNames, input.existingTitles),
    workColumns: ['to-do', 'fix notes'].flatMap((work) =>
      input.columns
        .filter((column) => mapping.targets[column.index]?.kind === 'skip' && isWorkColumnHeader(column.header) && plainHeader(column.header) === work)
        .map((column) => column.header),
    ),
    unknownMarks,
  };
}

export interface Blocker {
  text: string;
  /** The header row is at fault: the window offers "Change the row". */
  changeRow: boolean;
}

export interface BlockerInput {
  counts: ImportCounts;
  headerRow: number;
  detectedHeaderRow: number;
  listChosen: boolean;
}

/** The first thing that keeps the Import button off, or null. */
export function importBlocker({ counts, headerRow, detectedHeaderRow, listChosen }: BlockerInput): Blocker | null {
  if (counts.titleColumn < 0 && headerRow !== detectedHeaderRow) {
    return {
      text:
        headerRow < 0
          ? translate('Without a row of names, no column goes to Title. Every track needs a title.')
          : translate('Row {n} holds a track, not column names. Every track needs a title.', { n: headerRow + 1 }),
      changeRow: true,
    };
  }
  // A title merged across the first row reads as column names: the row choice is the way out.
  if (counts.titleColumn < 0) return { text: translate('No column goes to Title. Every track needs a title.'), changeRow: true };
  if (!listChosen) return { text: translate('Name the list these tracks go into.'), changeRow: false };
  if (counts.rows === 0) return { text: translate('No row here has a title. Every track needs a title.'), changeRow: true };
  if (counts.newTracks === 0 && counts.updates === 0) {
    return { text: translate('Every track here is already in your catalog. To update them, choose Fill in the blanks.'), changeRow: false };
  }
  return null;
}
