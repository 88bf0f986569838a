// What the Insights view shows, worked out from the loaded catalogue: the
// figures, the columns of the "Tracks written" chart and the coverage of
// each platform. Reads only.
import type { UiLanguage } from '../i18n/language';
import type { CatalogList, CatalogTrack, Platform } from '../store/catalog/catalogTypes';

/** The list unfiled tracks count for while it exists. */
export const DEFAULT_LIST_ID = 'stocks';
/** Where unfiled tracks count once the default list is gone, and tracks of a list that no longer exists. */
export const UNFILED_ENTRY = 'unfiled';

export interface ChartColumn {
  key: string;
  label: string;
  total: number;
  counts: Record<string, number>;
}

export interface CoverageRow {
  id: string;
  name: string;
  uploaded: number;
  total: number;
  pct: number;
  val: string;
}

type DatedTrack = Pick<CatalogTrack, 'catalogDate' | 'listId'>;

/** The year of the catalogue date's first four characters when that is a positive number, else null. */
export function yearOf(track: Pick<CatalogTrack, 'catalogDate'>): number | null {
  const year = Number((track.catalogDate ?? '').slice(0, 4));
  return Number.isInteger(year) && year > 0 && track.catalogDate !== null ? year : null;
}

/** The list a track counts for in the chart; never a list that does not exist. */
export function chartListOf(track: Pick<CatalogTrack, 'listId'>, listIds: ReadonlySet<string>): string {
  if (track.listId !== null && listIds.has(track.listId)) return track.listId;
  if (track.listId === null && listIds.has(DEFAULT_LIST_ID)) return DEFAULT_LIST_ID;
  return UNFILED_ENTRY;
}

/** The ids of the lists that have at least one track, in list order, with the unfiled entry last when it has any. */
export function chartLists(tracks: readonly DatedTrack[], lists: readonly Pick<CatalogList, 'id'>[]): string[] {
  const listIds = new Set(lists.map((list) => list.id));
  const used = new Set(tracks.map((track) => chartListOf(track, listIds)));
  const shown = lists.map((list) => list.id).filter((id) => used.has(id));
  return used.has(UNFILED_ENTRY) ? [...shown, UNFILED_ENTRY] : shown;
}

export interface YearSpan {
  first: number;
  last: number;
  /** Where the year stepper starts: the biggest year of writing. */
  latest: number;
}

export function yearSpan(tracks: readonly DatedTrack[], currentYear: number): YearSpan {
  const years = tracks.map(yearOf).filter((year): year is number => year !== null);
  if (years.length === 0) return { first: currentYear, last: currentYear, latest: currentYear };
  const biggest = Math.max(...years);
  return { first: Math.min(...years), last: Math.max(biggest, currentYear), latest: biggest };
}

export function clampYear(year: number, span: YearSpan): number {
  return Math.min(span.last, Math.max(span.first, year));
}

function column(key: string, label: string): ChartColumn {
  return { key, label, total: 0, counts: {} };
}

function count(target: ChartColumn, listId: string): void {
  target.total++;
  target.counts[listId] = (target.counts[listId] ?? 0) + 1;
}

/** One column per year from the first to the last, empty years included; none without a dated track. */
export function yearColumns(tracks: readonly DatedTrack[], lists: readonly Pick<CatalogList, 'id'>[], hidden: ReadonlySet<string>, currentYear: number): ChartColumn[] {
  const span = yearSpan(tracks, currentYear);
  const listIds = new Set(lists.map((list) => list.id));
  const dated = tracks.filter((track) => yearOf(track) !== null);
  if (dated.length === 0) return [];
  const columns = new Map<number, ChartColumn>();
  for (let year = span.first; year <= span.last; year++) columns.set(year, column(String(year), `'${String(year).slice(-2)}`));
  for (const track of dated) {
    const listId = chartListOf(track, listIds);
    if (!hidden.has(listId)) count(columns.get(yearOf(track)!)!, listId);
  }
  return [...columns.values()];
}

/** Twelve columns of the year's tracks by the month in characters 6 and 7 of the date. */
export function monthColumns(
  tracks: readonly DatedTrack[],
  lists: readonly Pick<CatalogList, 'id'>[],
  hidden: ReadonlySet<string>,
  year: number,
  labels: readonly string[],
): ChartColumn[] {
  const listIds = new Set(lists.map((list) => list.id));
  const columns = labels.map((label, at) => column(`${year}-${String(at + 1).padStart(2, '0')}`, label));
  for (const track of tracks) {
    if (yearOf(track) !== year) continue;
    const month = Number((track.catalogDate ?? '').slice(5, 7));
    const listId = chartListOf(track, listIds);
    if (Number.isInteger(month) && month >= 1 && month <= 12 && !hidden.has(listId)) count(columns[month - 1], listId);
  }
  return columns;
}

const ENGLISH_MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const RUSSIAN_MONTHS = ['янв', 'фев', 'мар', 'апр', 'май', 'июн', 'июл', 'авг', 'сен', 'окт', 'ноя', 'дек'];

export function monthLabels(language: UiLanguage): readonly string[] {
  return language === 'ru' ? RUSSIAN_MONTHS : ENGLISH_MONTHS;
}

/**
 * For each platform: the tracks whose list tracks it (an unfiled track counts
 * for every platform) and how many of them are Live there; most Live first,
 * ties in platform order.
 */
export function platformCoverage(
  tracks: ReadonlyArray<Pick<CatalogTrack, 'listId' | 'statusByPlatform'>>,
  platforms: ReadonlyArray<Pick<Platform, 'id' | 'name'>>,
  listPlatformMap: Readonly<Record<string, readonly string[]>>,
): CoverageRow[] {
  const rows = platforms.map((platform) => {
    let total = 0;
    let uploaded = 0;
    for (const track of tracks) {
      if (track.listId !== null && !(listPlatformMap[track.listId] ?? []).includes(platform.id)) continue;
      total++;
      if (track.statusByPlatform[platform.id] === 'uploaded') uploaded++;
    }
    return { id: platform.id, name: platform.name, uploaded, total, pct: total === 0 ? 0 : Math.round((uploaded / total) * 100), val: `${uploaded} / ${total}` };
  });
  return rows.map((row, at) => ({ row, at })).sort((a, b) => b.row.uploaded - a.row.uploaded || a.at - b.at).map(({ row }) => row);
}
