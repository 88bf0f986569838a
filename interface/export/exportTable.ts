// Which tracks an export takes and the table it writes: English headers and
// one row of text cells per track.
import type { TrackStatus } from '../store/catalog/catalogTypes';
import { releaseSeparator } from '../store/catalog/releases';
import { checkIdOf, isCheckId } from '../fields/checks';
import type { ExportCatalogue, ExportTrack } from './exportCatalogue';
import type { ExportColumn } from './exportColumns';
import { UNFILED, type ExportOptions } from './exportOptions';

export interface ExportScopeInput {
  /** The ids the Library shows, or null when it is not showing. */
  viewIds: readonly string[] | null;
  selectionIds: readonly string[];
}

export interface ExportTable {
  header: string[];
  rows: string[][];
  /** Values holding ";" that would read back as two. */
  ambiguous: number;
}

const STATUS_LABELS: Record<TrackStatus, string> = {
  uploaded: 'Live',
  not_uploaded: 'To upload',
  pending: 'Review',
  rejected: 'Reject',
  not_marked: '',
};

const VALUE_SEPARATOR = '; ';
const ATTRIBUTE_PREFIX = 'attr:';

/** The tracks of the scope, in the export's order. */
export function selectExportTracks(
  catalogue: Pick<ExportCatalogue, 'tracks'>,
  options: Pick<ExportOptions, 'scope' | 'listIds' | 'includeInProgress'>,
  scope: ExportScopeInput,
): ExportTrack[] {
  const { tracks } = catalogue;
  switch (options.scope) {
    case 'view': {
      const shown = new Set(scope.viewIds ?? []);
      return tracks.filter((track) => shown.has(track.id));
    }
    case 'selection': {
      const ticked = new Set(scope.selectionIds);
      return tracks.filter((track) => ticked.has(track.id));
    }
    case 'all':
    case 'lists': {
      const lists = new Set(options.listIds);
      return tracks.filter(
        (track) =>
          (track.stage === 'catalog' || options.includeInProgress) &&
          (options.scope === 'all' || lists.has(track.listId ?? UNFILED)),
      );
    }
  }
}

/** The catalogue date cut to its precision. */
function dateText(track: ExportTrack): string {
  const date = track.catalogDate ?? '';
  if (track.datePrecision === 'year') return date.slice(0, 4);
  if (track.datePrecision === 'month') return date.slice(0, 7);
  return date;
}

function releaseCells(track: ExportTrack): [string, string] {
  const titles = track.releases.map((release) => release.title).join(releaseSeparator);
  const anyUpc = track.releases.some((release) => (release.upc ?? '') !== '');
  return [titles, anyUpc ? track.releases.map((release) => release.upc ?? '').join(releaseSeparator) : ''];
}

interface ColumnWriter {
  headers: string[];
  cells(track: ExportTrack): string[];
  /** The values of one track that hold a semicolon. */
  ambiguous?(track: ExportTrack): number;
}

const text = (value: string | number | null) => (value === null ? '' : String(value));
const withSemicolon = (values: readonly string[]) => values.filter((value) => value.includes(';')).length;

function one(header: string, cell: (track: ExportTrack) => string | number | null): ColumnWriter {
  return { headers: [header], cells: (track) => [text(cell(track))] };
}

const builtInWriters: Record<string, ColumnWriter> = {
  num: one('#', (track) => track.catalogNo),
  title: one('Title', (track) => track.title),
  list: one('List', (track) => track.listName),
  stage: one('Stage', (track) => (track.stage === 'catalog' ? 'Catalog' : 'In progress')),
  boardStage: one('Board stage', (track) => track.boardStage),
  date: one('Date', dateText),
  year: one('Year', (track) => track.year),
  bpm: one('BPM', (track) => track.bpm),
  musicalKey: one('Key', (track) => track.musicalKey),
  genresub: { headers: ['Genre', 'Subgenre'], cells: (track) => [text(track.genre), text(track.subgenre)] },
  mood: one('Mood', (track) => track.mood),
  usecase: one('Use case', (track) => track.theme),
  tags: {
    headers: ['Tags'],
    cells: (track) => [track.tags.join(VALUE_SEPARATOR)],
    ambiguous: (track) => withSemicolon(track.tags),
  },
  desc: one('Description', (track) => track.description),
  notes: one('Notes', (track) => track.notes),
  wipTodo: one('To-do', (track) => track.todoText),
  wipFixes: one('Fix notes', (track) => track.fixNotesText),
  codes: { headers: ['ISRC', 'ISWC'], cells: (track) => [text(track.isrc), text(track.iswc)] },
  lengths: one('Lengths', (track) => track.durations),
  versions: {
    headers: ['Versions'],
    cells: (track) => [track.versionLabels.join(VALUE_SEPARATOR)],
    ambiguous: (track) => withSemicolon(track.versionLabels),
  },
  stems: one('Stems', (track) => (track.stems ? 'yes' : '')),
  folder: one('Versions folder', (track) => track.versionsFolder),
  projectFolder: one('Project folder', (track) => track.projectFolder),
  projectFile: one('Project file', (track) => track.projectFile),
  stemsFolder: one('Stems folder', (track) => track.stemsFolder),
  releases: { headers: ['Release', 'UPC'], cells: releaseCells },
};

function writerOf(column: ExportColumn, platforms: ReadonlyArray<{ id: string; name: string }>): ColumnWriter {
  if (column.key === 'platforms') {
    return {
      headers: platforms.map((platform) => platform.name),
      cells: (track) => platforms.map((platform) => STATUS_LABELS[track.statusByPlatform[platform.id] ?? 'not_marked']),
    };
  }
  if (column.key === 'aliases') {
    return {
      headers: platforms.map((platform) => `Name on ${platform.name}`),
      cells: (track) => platforms.map((platform) => track.nameByPlatform[platform.id] ?? ''),
    };
  }
  if (isCheckId(column.key)) {
    const id = checkIdOf(column.key);
    return one(column.name, (track) => ((track.attributes[id]?.length ?? 0) > 0 ? 'Yes' : ''));
  }
  if (column.key.startsWith(ATTRIBUTE_PREFIX)) {
    const id = column.key.slice(ATTRIBUTE_PREFIX.length);
    return {
      headers: [column.name],
      cells: (track) => [(track.attributes[id] ?? []).join(VALUE_SEPARATOR)],
      ambiguous: (track) => withSemicolon(track.attributes[id] ?? []),
    };
  }
  return builtInWriters[column.key] ?? { headers: [], cells: () => [] };
}

/** The written columns' header and the first `rowLimit` rows; `ambiguous` counts over every selected track. */
export function buildExportTable(
  catalogue: ExportCatalogue,
  options: ExportOptions,
  scope: ExportScopeInput,
  columns: readonly ExportColumn[],
  rowLimit = Infinity,
): ExportTable {
  const chosen = new Set(options.platformIds);
  const platforms = catalogue.platforms.filter((platform) => chosen.has(platform.id));
  const writers = columns
    .filter((column) => column.locked === true || options.fields[column.key] === true)
    .map((column) => writerOf(column, platforms));
  const tracks = selectExportTracks(catalogue, options, scope);
  let ambiguous = 0;
  for (const track of tracks) for (const writer of writers) ambiguous += writer.ambiguous?.(track) ?? 0;
  return {
    header: writers.flatMap((writer) => writer.headers),
    rows: tracks.slice(0, rowLimit).map((track) => writers.flatMap((writer) => writer.cells(track))),
    ambiguous,
  };
}
