// Where a search found a track: the groups of sources, the scopes made of
// them, and the snippet a row shows for a match outside its title.
import { translate } from '../../i18n';
import type { CatalogTrack, SearchSource } from '../../store/catalog/catalogTypes';
import { foldText } from '../../store/catalog/foldText';
import { matchSource } from '../../store/catalog/queryMatch';

export type SearchGroup = SearchSource['group'];
/** "byname" (titles and names), "other" (the rest) or one group. */
export type SearchScope = 'byname' | 'other' | SearchGroup;

export const searchGroups: ReadonlyArray<{ id: SearchGroup; label(): string }> = [
  { id: 'titles', label: () => translate('Titles') },
  { id: 'names', label: () => translate('Platform names') },
  { id: 'tags', label: () => translate('Tags') },
  { id: 'metadata', label: () => translate('Metadata') },
  { id: 'descriptions', label: () => translate('Descriptions') },
  { id: 'notes', label: () => translate('Notes') },
  { id: 'codes', label: () => translate('Codes') },
];

const NAME_GROUPS: ReadonlySet<SearchGroup> = new Set(['titles', 'names']);

export function isNameGroup(group: SearchGroup): boolean {
  return NAME_GROUPS.has(group);
}

export function groupInScope(group: SearchGroup, scope: SearchScope | null): boolean {
  if (scope === null) return true;
  if (scope === 'byname') return isNameGroup(group);
  if (scope === 'other') return !isNameGroup(group);
  return group === scope;
}

export interface SearchHit {
  label: string;
  before: string;
  match: string;
  after: string;
}

const KIND_RANK: Record<SearchSource['kind'], number> = { title: 0, name: 1, number: 2, code: 2, text: 3 };
/** A match this far in starts the snippet at its word. */
const LEAD_LIMIT = 12;
/** Characters shown after the match. */
const TAIL_LENGTH = 140;

/** The snippet of a match outside the title and number, or null. */
export function searchHit(track: CatalogTrack, query: string, scope: SearchScope | null): SearchHit | null {
  if (query === '') return null;
  let best: { source: SearchSource; at: number } | null = null;
  for (const source of track.searchSources) {
    if (!groupInScope(source.group, scope)) continue;
    const at = matchSource(source, query);
    if (at < 0) continue;
    if (source.kind === 'title' || source.kind === 'number') return null;
    if (best === null || KIND_RANK[source.kind] < KIND_RANK[best.source.kind]) best = { source, at };
  }
  if (best === null) return null;
  const { source, at } = best;
  const shown = foldText(source.value).length === source.value.length ? source.value : source.lower;
  // Collapsing white space moves positions: cut first, then collapse each piece.
  let start = 0;
  if (at > LEAD_LIMIT) {
    const space = shown.slice(0, at + 1).search(/\s(?=\S*$)/);
    start = space < 0 ? 0 : space + 1;
  }
  const matchEnd = at + query.length;
  const end = Math.min(shown.length, matchEnd + TAIL_LENGTH);
  const single = (text: string) => text.replace(/\s+/g, ' ');
  return {
    label: source.label,
    before: single(shown.slice(start, at)),
    match: single(shown.slice(at, matchEnd)),
    after: single(shown.slice(matchEnd, end)) + (end < shown.length ? '…' : ''),
  };
}
