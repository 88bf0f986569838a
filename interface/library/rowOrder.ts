// The rows the Library shows and their order: facets and search, the sort,
// then, while searching, title and name matches ahead of the rest.
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import { compareCatalogNumbers } from '../format/catalogNumbers';
import { uiLocale } from '../i18n';
import type { FacetState } from './filters/facets';
import { hasActiveFacets, trackMatchesFacets } from './filters/facets';
import { GROUP_BITS } from '../store/catalog/queryMatch';
import { queryMatches } from './search/queryMatches';
import { groupInScope, searchGroups, type SearchGroup, type SearchScope } from './search/searchGroups';

export type SortKey = 'title' | 'number';
export interface SortState {
  key: SortKey | null;
  direction: 'asc' | 'desc';
}
export const noSort: SortState = { key: null, direction: 'asc' };

/** The "Track" header's click: title ascending, then descending, then no sort. */
export function nextTitleSort(sort: SortState): SortState {
  if (sort.key !== 'title') return { key: 'title', direction: 'asc' };
  return sort.direction === 'asc' ? { key: 'title', direction: 'desc' } : noSort;
}

/** A stable sort by the key; without one the load order (newest first) stays. */
export function sortTracks(tracks: readonly CatalogTrack[], sort: SortState): CatalogTrack[] {
  if (sort.key === null) return [...tracks];
  const direction = sort.direction === 'asc' ? 1 : -1;
  if (sort.key === 'number') return [...tracks].sort((a, b) => compareCatalogNumbers(a.catalogNo, b.catalogNo, direction));
  const collator = new Intl.Collator(uiLocale);
  return [...tracks].sort((a, b) => collator.compare(a.title, b.title) * direction);
}

export interface SearchCounts {
  /** Rows that matched before a scope narrowed them. */
  found: number;
  perGroup: Map<SearchGroup, number>;
  byName: number;
  other: number;
}

export interface ShownRows {
  rows: CatalogTrack[];
  /** Index of the first row under "Found in other fields", or null for no heading. */
  headingAt: number | null;
  counts: SearchCounts | null;
  /** The chosen scope when it finds anything, else null. */
  activeScope: SearchScope | null;
}

export interface RowInputs {
  tracks: readonly CatalogTrack[];
  query: string;
  facets: FacetState;
  duplicateIds: ReadonlySet<string>;
  sort: SortState;
  scope: SearchScope | null;
}

/** The bits of the groups a scope takes in. */
function scopeBits(scope: SearchScope): number {
  let bits = 0;
  for (const { id } of searchGroups) if (groupInScope(id, scope)) bits |= GROUP_BITS[id];
  return bits;
}

const NAME_BITS = scopeBits('byname');
const LISTED_BITS = searchGroups.map(({ id }) => GROUP_BITS[id]);

function scopeCount(counts: SearchCounts, scope: SearchScope): number {
  if (scope === 'byname') return counts.byName;
  if (scope === 'other') return counts.other;
  return counts.perGroup.get(scope) ?? 0;
}

interface FacetPass {
  facets: FacetState;
  duplicateIds: ReadonlySet<string>;
  passing: readonly CatalogTrack[];
}

const facetPasses = new WeakMap<readonly CatalogTrack[], FacetPass>();

/**
 * The tracks the facets let through, in their order: the same array while the
 * tracks and facets stay, so typing a query neither tests the facets again
 * nor loses the search's narrowing, which is kept per array.
 */
function facetPassing(tracks: readonly CatalogTrack[], facets: FacetState, duplicateIds: ReadonlySet<string>): readonly CatalogTrack[] {
  if (!hasActiveFacets(facets)) return tracks;
  const kept = facetPasses.get(tracks);
  if (kept && kept.facets === facets && kept.duplicateIds === duplicateIds) return kept.passing;
  const passing = tracks.filter((track) => trackMatchesFacets(track, '', facets, duplicateIds));
  facetPasses.set(tracks, { facets, duplicateIds, passing });
  return passing;
}

const sortedOnce = new WeakMap<readonly CatalogTrack[], { sort: SortState; sorted: readonly CatalogTrack[] }>();

/** The tracks in the sort's order, sorted once while the array and the sort stay: a keystroke filters them keeping the order. */
function sortedTracks(tracks: readonly CatalogTrack[], sort: SortState): readonly CatalogTrack[] {
  if (sort.key === null) return tracks;
  const kept = sortedOnce.get(tracks);
  if (kept && kept.sort.key === sort.key && kept.sort.direction === sort.direction) return kept.sorted;
  const sorted = sortTracks(tracks, sort);
  sortedOnce.set(tracks, { sort, sorted });
  return sorted;
}

export function shownRows({ tracks, query, facets, duplicateIds, sort, scope }: RowInputs): ShownRows {
  const candidates = sortedTracks(facetPassing(tracks, facets, duplicateIds), sort);
  if (query === '') return { rows: [...candidates], headingAt: null, counts: null, activeScope: null };
  const matches = queryMatches(candidates, query);

  // One pass in the sorted order: the rows found, with their groups, and the counts.
  const found: CatalogTrack[] = [];
  const groupsOf: number[] = [];
  const perGroup = searchGroups.map(() => 0);
  let byNameCount = 0;
  let otherCount = 0;
  for (const track of candidates) {
    const groups = matches.get(track);
    if (groups === undefined) continue;
    found.push(track);
    groupsOf.push(groups);
    for (let at = 0; at < LISTED_BITS.length; at += 1) if ((groups & LISTED_BITS[at]) !== 0) perGroup[at] += 1;
    if ((groups & NAME_BITS) !== 0) byNameCount += 1;
    if ((groups & ~NAME_BITS) !== 0) otherCount += 1;
  }
  const counts: SearchCounts = {
    found: found.length,
    perGroup: new Map(searchGroups.flatMap(({ id }, at) => (perGroup[at] > 0 ? [[id, perGroup[at]] as const] : []))),
    byName: byNameCount,
    other: otherCount,
  };
  const activeScope = scope !== null && scopeCount(counts, scope) > 0 ? scope : null;

  const inScope = activeScope === null ? -1 : scopeBits(activeScope);
  const byTitle: CatalogTrack[] = [];
  const byName: CatalogTrack[] = [];
  const rest: CatalogTrack[] = [];
  found.forEach((track, at) => {
    const groups = groupsOf[at];
    if ((groups & inScope) === 0) return;
    ((groups & GROUP_BITS.titles) !== 0 ? byTitle : (groups & GROUP_BITS.names) !== 0 ? byName : rest).push(track);
  });
  const named = byTitle.length + byName.length;
  const headingAt = activeScope === null && named > 0 && rest.length > 0 ? named : null;
  return { rows: [...byTitle, ...byName, ...rest], headingAt, counts, activeScope };
}

/** The groups with rows, in display order. */
export function listedGroups(counts: SearchCounts): SearchGroup[] {
  return searchGroups.map((group) => group.id).filter((id) => (counts.perGroup.get(id) ?? 0) > 0);
}
