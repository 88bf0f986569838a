// The search and facets of the list shown, remembered per list: read once,
// saved 300 ms after the last change or when the view or page goes, loaded
// again when the list changes.
import { useCallback, useEffect, useRef, useState } from 'react';
import { expandQualityFacets, emptyFacets, type FacetState } from './facets';
import { emptyListFilter, loadListFilters, saveListFilters, type ListFilter } from './listFilters';
import type { TrackStatus } from '../../store/catalog/catalogTypes';

const SAVE_DELAY_MS = 300;

/** Facet values another view asks the Library to open with. */
export interface PendingFacet {
  quality?: string[];
  listVals?: Partial<FacetState['listVals']>;
  platformIds?: string[];
  statuses?: TrackStatus[];
}

export function pendingFacetState(pending: PendingFacet): FacetState {
  const facets = emptyFacets();
  for (const [key, values] of Object.entries(pending.listVals ?? {})) facets.listVals[key as keyof FacetState['listVals']] = [...(values ?? [])];
  if (pending.quality) facets.listVals.quality = [...pending.quality];
  facets.platformIds = [...(pending.platformIds ?? [])];
  facets.statuses = [...(pending.statuses ?? [])];
  return expandQualityFacets(facets);
}

export function useListFilters(listId: string, pending: PendingFacet | null, onPendingConsumed: () => void) {
  const saved = useRef<Map<string, ListFilter> | null>(null);
  saved.current ??= loadListFilters();
  const [filter, setFilter] = useState<ListFilter>(() => saved.current!.get(listId) ?? emptyListFilter());
  const shownList = useRef(listId);

  if (shownList.current !== listId) {
    // The list left keeps what it showed even when it changed within the save delay.
    saved.current.set(shownList.current, filter);
    shownList.current = listId;
    setFilter(pending ? filter : saved.current.get(listId) ?? emptyListFilter());
  }

  useEffect(() => {
    if (!pending) return;
    setFilter({ query: '', facets: pendingFacetState(pending) });
    onPendingConsumed();
  }, [pending, onPendingConsumed]);

  // The save still due when the view or the page goes away, so a change made within the delay is not lost.
  const unsaved = useRef<(() => void) | null>(null);
  useEffect(() => {
    const save = () => {
      unsaved.current = null;
      saved.current!.set(listId, filter);
      saveListFilters(saved.current!);
    };
    unsaved.current = save;
    const timer = setTimeout(save, SAVE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [listId, filter]);
  useEffect(() => {
    const flush = () => unsaved.current?.();
    window.addEventListener('pagehide', flush);
    return () => {
      window.removeEventListener('pagehide', flush);
      flush();
    };
  }, []);

  const setQuery = useCallback((query: string) => setFilter((current) => ({ ...current, query })), []);
  const setFacets = useCallback((facets: FacetState) => setFilter((current) => ({ ...current, facets })), []);
  const clearAll = useCallback(() => setFilter(emptyListFilter()), []);
  return { query: filter.query, facets: filter.facets, setQuery, setFacets, clearAll };
}
