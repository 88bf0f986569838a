// Each list's search and facets, kept in the window's "pq.libFilter".
import { loadChecks } from '../../fields/checks';
import { loadTextFields } from '../../fields/textFields';
import { loadVocabularies } from '../../fields/vocabularies';
import { readStored, writeStored } from '../../shell/storage';
import { TRACK_STATUSES, type TrackStatus } from '../../store/catalog/catalogTypes';
import {
  emptyFacets,
  expandQualityFacets,
  hasActiveFacets,
  LIST_FACET_KEYS,
  PRESENCE_KEYS,
  type FacetState,
  type Presence,
} from './facets';

export const LIST_FILTER_KEY = 'pq.libFilter';

export interface ListFilter {
  query: string;
  facets: FacetState;
}

export function emptyListFilter(): ListFilter {
  return { query: '', facets: emptyFacets() };
}

/** The ids a stored entry may name: fields that exist, checks that are on. */
export interface KnownFields {
  attributeIds: ReadonlySet<string>;
  checkIds: ReadonlySet<string>;
}

export function storedKnownFields(): KnownFields {
  return {
    attributeIds: new Set([...loadVocabularies(), ...loadTextFields()].map((field) => field.id)),
    checkIds: new Set(loadChecks().filter((check) => check.enabled).map((check) => check.id)),
  };
}

const QUALITY_KEYS = new Set(['dup', 'notags', 'noisrc', 'noversions', 'nofiles', 'nodesc', 'nogenre', 'undated']);

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);
const texts = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((entry): entry is string => typeof entry === 'string') : [];
const finiteOrNull = (value: unknown): number | null =>
  typeof value === 'number' && Number.isFinite(value) ? value : null;

/** Check facets of checks that exist and are on; others are dropped. */
export function sanitizeCheckFacets(value: unknown, checkIds: ReadonlySet<string>): Record<string, boolean> {
  const checks: Record<string, boolean> = {};
  if (!isObject(value)) return checks;
  for (const [id, done] of Object.entries(value)) {
    if (checkIds.has(id) && typeof done === 'boolean') checks[id] = done;
  }
  return checks;
}

/** A stored entry made safe: anything not an object is the empty filter; bad parts are dropped one by one. */
export function sanitizeListFilter(entry: unknown, known: KnownFields = storedKnownFields()): ListFilter {
  if (!isObject(entry)) return emptyListFilter();
  const facets = emptyFacets();
  const stored = isObject(entry.facets) ? entry.facets : {};
  const listVals = isObject(stored.listVals) ? stored.listVals : {};
  for (const key of LIST_FACET_KEYS) facets.listVals[key] = texts(listVals[key]);
  facets.listVals.quality = facets.listVals.quality.filter((key) => QUALITY_KEYS.has(key));
  if (isObject(stored.attrVals)) {
    for (const [id, values] of Object.entries(stored.attrVals)) {
      const kept = texts(values);
      if (known.attributeIds.has(id) && kept.length > 0) facets.attrVals[id] = kept;
    }
  }
  if (isObject(stored.presence)) {
    const keys = new Set<string>(PRESENCE_KEYS);
    for (const [key, value] of Object.entries(stored.presence)) {
      const field = key.startsWith('attr:') ? known.attributeIds.has(key.slice(5)) : keys.has(key);
      if (field && (value === 'empty' || value === 'filled')) facets.presence[key] = value as Presence;
    }
  }
  facets.platformIds = texts(stored.platformIds);
  facets.statuses = texts(stored.statuses).filter((status): status is TrackStatus =>
    (TRACK_STATUSES as readonly string[]).includes(status),
  );
  facets.stems = typeof stored.stems === 'boolean' ? stored.stems : null;
  facets.checks = sanitizeCheckFacets(stored.checks, known.checkIds);
  if (isObject(stored.bpm)) {
    const min = finiteOrNull(stored.bpm.min);
    const max = finiteOrNull(stored.bpm.max);
    facets.bpm = min === null && max === null ? null : { min, max };
  }
  return { query: typeof entry.query === 'string' ? entry.query : '', facets: expandQualityFacets(facets) };
}

/** List id → its filter; a missing or unreadable value is an empty map. */
export function loadListFilters(known: KnownFields = storedKnownFields()): Map<string, ListFilter> {
  const filters = new Map<string, ListFilter>();
  let parsed: unknown;
  try {
    parsed = JSON.parse(readStored(LIST_FILTER_KEY) ?? '{}');
  } catch {
    return filters;
  }
  if (!isObject(parsed)) return filters;
  for (const [listId, entry] of Object.entries(parsed)) filters.set(listId, sanitizeListFilter(entry, known));
  return filters;
}

/** Whether a list's filter is worth keeping: a query or an active facet. */
export function isListFilterSet(filter: ListFilter): boolean {
  return filter.query.trim() !== '' || hasActiveFacets(filter.facets);
}

/** Stores the lists whose filter is set; storage failures leave the value unstored. */
export function saveListFilters(filters: ReadonlyMap<string, ListFilter>): void {
  const kept: Record<string, ListFilter> = {};
  for (const [listId, filter] of filters) if (isListFilterSet(filter)) kept[listId] = filter;
  writeStored(LIST_FILTER_KEY, JSON.stringify(kept));
}
