// The Library's search and facets for the list shown: the query as typed and
// the one the rows follow, facets of checks that went away dropped, and the
// shell told the query and the quality facets.
import { useCallback, useDeferredValue, useEffect } from 'react';
import type { CheckDefinition } from '../fields/checks';
import { normalizeQuery } from '../store/catalog/queryMatch';
import { useListFilters, type PendingFacet } from './filters/useListFilters';

export interface LibraryFilterInput {
  listId: string;
  pendingFacet: PendingFacet | null;
  checks: readonly CheckDefinition[];
  onPendingFacetConsumed?(): void;
  onSearchChange?(query: string): void;
  onQualityKeysChange?(keys: string[]): void;
}

export function useLibraryFilter({ listId, pendingFacet, checks, onPendingFacetConsumed, onSearchChange, onQualityKeysChange }: LibraryFilterInput) {
  const onConsumed = useCallback(() => onPendingFacetConsumed?.(), [onPendingFacetConsumed]);
  const filter = useListFilters(listId, pendingFacet, onConsumed);
  const typedQuery = normalizeQuery(filter.query);
  // The rows follow the typing at a lower priority: a keystroke that comes while they are worked out starts them afresh.
  const query = useDeferredValue(typedQuery);

  // Checks that are no longer on drop out of the facets.
  useEffect(() => {
    const enabled = new Set(checks.filter((check) => check.enabled).map((check) => check.id));
    const stale = Object.keys(filter.facets.checks).filter((id) => !enabled.has(id));
    if (stale.length === 0) return;
    const kept = { ...filter.facets.checks };
    for (const id of stale) delete kept[id];
    filter.setFacets({ ...filter.facets, checks: kept });
  }, [checks, filter.facets, filter.setFacets]);

  useEffect(() => onSearchChange?.(query), [query, onSearchChange]);
  useEffect(() => () => onSearchChange?.(''), [onSearchChange]);

  const qualityKeys = filter.facets.listVals.quality.join('\u0001');
  useEffect(() => onQualityKeysChange?.(qualityKeys === '' ? [] : qualityKeys.split('\u0001')), [qualityKeys, onQualityKeysChange]);

  return { filter, typedQuery, query };
}
