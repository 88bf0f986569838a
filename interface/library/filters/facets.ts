// The facet state of the Library and the Focus window, and the test one track
// must pass to be shown.
import type { CatalogTrack, TrackStatus } from '../../store/catalog/catalogTypes';
import { foldText } from '../../store/catalog/foldText';
import { trackMatchesQuery } from '../../store/catalog/queryMatch';

/** Stands among chosen values for "no value". */
export const emptyMarker = '\u0000empty';
/** Stands among chosen values for "has a value". */
export const filledMarker = '\u0000filled';

export const LIST_FACET_KEYS = ['year', 'genre', 'subgenre', 'mood', 'theme', 'musicalKey', 'quality'] as const;
export type ListFacetKey = (typeof LIST_FACET_KEYS)[number];

export const PRESENCE_KEYS = ['tags', 'desc', 'notes', 'versions', 'bpm', 'musicalKey', 'isrc', 'iswc', 'files'] as const;
export type Presence = 'empty' | 'filled';

export interface BpmRange {
  min: number | null;
  max: number | null;
}

export interface FacetState {
  listVals: Record<ListFacetKey, string[]>;
  platformIds: string[];
  statuses: TrackStatus[];
  stems: boolean | null;
  checks: Record<string, boolean>;
  attrVals: Record<string, string[]>;
  presence: Record<string, Presence>;
  bpm: BpmRange | null;
}

export function emptyFacets(): FacetState {
  return {
    listVals: { year: [], genre: [], subgenre: [], mood: [], theme: [], musicalKey: [], quality: [] },
    platformIds: [],
    statuses: [],
    stems: null,
    checks: {},
    attrVals: {},
    presence: {},
    bpm: null,
  };
}

export function hasActiveFacets(facets: FacetState): boolean {
  return (
    LIST_FACET_KEYS.some((key) => facets.listVals[key].length > 0) ||
    facets.platformIds.length > 0 ||
    facets.statuses.length > 0 ||
    facets.stems !== null ||
    Object.keys(facets.checks).length > 0 ||
    Object.values(facets.attrVals).some((values) => values.length > 0) ||
    Object.keys(facets.presence).length > 0 ||
    facets.bpm !== null
  );
}

/** A comma-separated vocabulary text as trimmed non-empty values. */
export function splitVocabValues(text: string | null | undefined): string[] {
  return (text ?? '')
    .split(',')
    .map((value) => value.trim())
    .filter((value) => value !== '');
}

/** No values pass only with the empty marker; values pass when any is chosen. */
export function valuesMatch(values: readonly string[], chosen: readonly string[]): boolean {
  if (values.length === 0) return chosen.includes(emptyMarker);
  return values.some((value) => chosen.includes(value));
}

export function normalizeKeyName(key: string | null | undefined): string {
  return foldText((key ?? '').trim().replace(/ +/g, ' '));
}

/** The BPM as a number, a decimal comma accepted; null when it is not a finite number. */
export function bpmNumber(bpm: string | null | undefined): number | null {
  const text = (bpm ?? '').trim().replace(',', '.');
  if (text === '') return null;
  const value = Number(text);
  return Number.isFinite(value) ? value : null;
}

const isBlank = (text: string | null | undefined) => (text ?? '').trim() === '';

export function hasFieldValue(track: CatalogTrack, key: string): boolean {
  if (key.startsWith('attr:')) return (track.attributes[key.slice(5)] ?? []).some((value) => !isBlank(value));
  switch (key) {
    case 'tags':
      return track.tagCount > 0;
    case 'desc':
      return track.hasDescription;
    case 'notes':
      return track.hasNotes;
    case 'versions':
      return track.versionCount > 0;
    case 'bpm':
      // The number, as the range and the "No BPM" count read it.
      return bpmNumber(track.bpm) !== null;
    case 'musicalKey':
      return !isBlank(track.musicalKey);
    case 'isrc':
      return !isBlank(track.isrc);
    case 'iswc':
      return !isBlank(track.iswc);
    case 'files':
      return !isBlank(track.folderPath) || !isBlank(track.projectFile) || track.playable;
    default:
      return true;
  }
}

const VOCAB_FACETS = ['genre', 'subgenre', 'mood', 'theme'] as const;

/** The test of one track; the first failing facet hides it. */
export function trackMatchesFacets(
  track: CatalogTrack,
  query: string,
  facets: FacetState,
  duplicateIds: ReadonlySet<string>,
): boolean {
  if (query !== '' && !trackMatchesQuery(track, query)) return false;
  const { listVals } = facets;
  if (listVals.year.length > 0) {
    const undated = track.catalogDate === null && track.year === null;
    if (undated ? !listVals.year.includes(emptyMarker) : !listVals.year.includes(String(track.year))) return false;
  }
  for (const key of VOCAB_FACETS) {
    if (listVals[key].length > 0 && !valuesMatch(splitVocabValues(track[key]), listVals[key])) return false;
  }
  if (listVals.musicalKey.length > 0) {
    const key = normalizeKeyName(track.musicalKey);
    const chosen = listVals.musicalKey;
    if (key === '' ? !chosen.includes(emptyMarker) : !chosen.includes(filledMarker) && !chosen.includes(key)) return false;
  }
  for (const [id, chosen] of Object.entries(facets.attrVals)) {
    if (chosen.length > 0 && !valuesMatch(track.attributes[id] ?? [], chosen)) return false;
  }
  for (const [key, wanted] of Object.entries(facets.presence)) {
    if (hasFieldValue(track, key) !== (wanted === 'filled')) return false;
  }
  if (facets.bpm) {
    const bpm = bpmNumber(track.bpm);
    const { min, max } = facets.bpm;
    if (bpm === null || (min !== null && bpm < min) || (max !== null && bpm > max)) return false;
  }
  if (listVals.quality.length > 0 && !(listVals.quality.includes('dup') && duplicateIds.has(track.id))) return false;
  if (facets.statuses.length > 0) {
    const platforms = facets.platformIds.length > 0 ? facets.platformIds : Object.keys(track.statusByPlatform);
    const chosen = facets.statuses;
    if (!platforms.some((id) => chosen.includes(track.statusByPlatform[id] ?? 'not_marked'))) return false;
  }
  if (facets.stems !== null && track.stems !== facets.stems) return false;
  for (const [id, done] of Object.entries(facets.checks)) {
    if ((track.attributes[id]?.length ?? 0) > 0 !== done) return false;
  }
  return true;
}

/** Quality keys that stand for other facets. */
export const qualityShortcuts: Readonly<Record<string, (facets: FacetState) => void>> = {
  notags: (facets) => (facets.presence.tags = 'empty'),
  noisrc: (facets) => (facets.presence.isrc = 'empty'),
  noversions: (facets) => (facets.presence.versions = 'empty'),
  nofiles: (facets) => (facets.presence.files = 'empty'),
  nodesc: (facets) => (facets.presence.desc = 'empty'),
  nogenre: (facets) => addValue(facets.listVals.genre, emptyMarker),
  undated: (facets) => addValue(facets.listVals.year, emptyMarker),
};

function addValue(values: string[], value: string): void {
  if (!values.includes(value)) values.push(value);
}

/** The state with quality shortcuts turned into their facets; only "dup" stays a quality key. */
export function expandQualityFacets(facets: FacetState): FacetState {
  const expanded: FacetState = {
    ...facets,
    listVals: { ...facets.listVals, year: [...facets.listVals.year], genre: [...facets.listVals.genre] },
    presence: { ...facets.presence },
  };
  for (const key of facets.listVals.quality) qualityShortcuts[key]?.(expanded);
  expanded.listVals.quality = facets.listVals.quality.includes('dup') ? ['dup'] : [];
  return expanded;
}
