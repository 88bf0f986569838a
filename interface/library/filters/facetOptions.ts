// The values a facet offers over the tracks of the view, each with its count.
import { translate, uiLocale } from '../../i18n';
import type { CatalogTrack } from '../../store/catalog/catalogTypes';
import { bpmNumber, hasFieldValue, normalizeKeyName, splitVocabValues, type BpmRange, type ListFacetKey } from './facets';

export interface FacetOption {
  value: string;
  label: string;
  count: number;
}

function counted(values: Iterable<string>): FacetOption[] {
  const counts = new Map<string, number>();
  for (const value of values) counts.set(value, (counts.get(value) ?? 0) + 1);
  const collator = new Intl.Collator(uiLocale);
  return [...counts]
    .map(([value, count]) => ({ value, label: value, count }))
    .sort((a, b) => collator.compare(a.label, b.label));
}

/** Key options: one per normalised key, labelled with its most frequent spelling. */
function keyOptions(tracks: readonly CatalogTrack[]): FacetOption[] {
  const groups = new Map<string, Map<string, number>>();
  for (const track of tracks) {
    const normal = normalizeKeyName(track.musicalKey);
    if (normal === '') continue;
    const spelling = (track.musicalKey ?? '').trim().replace(/ +/g, ' ');
    const spellings = groups.get(normal) ?? new Map<string, number>();
    spellings.set(spelling, (spellings.get(spelling) ?? 0) + 1);
    groups.set(normal, spellings);
  }
  const collator = new Intl.Collator(uiLocale);
  return [...groups]
    .map(([value, spellings]) => {
      let label = '';
      let most = 0;
      let count = 0;
      for (const [spelling, n] of spellings) {
        count += n;
        if (n > most || (n === most && spelling < label)) [label, most] = [spelling, n];
      }
      return { value, label, count };
    })
    .sort((a, b) => collator.compare(a.label, b.label));
}

export function facetOptions(
  tracks: readonly CatalogTrack[],
  key: ListFacetKey,
  duplicateIds: ReadonlySet<string>,
): FacetOption[] {
  switch (key) {
    case 'quality':
      return [{ value: 'dup', label: translate('Duplicate names'), count: tracks.filter((track) => duplicateIds.has(track.id)).length }];
    case 'year': {
      const years = counted(tracks.flatMap((track) => (track.year === null ? [] : [String(track.year)])));
      return years.sort((a, b) => Number(b.value) - Number(a.value));
    }
    case 'musicalKey':
      return keyOptions(tracks);
    default:
      return counted(tracks.flatMap((track) => splitVocabValues(track[key])));
  }
}

export function attributeFacetOptions(tracks: readonly CatalogTrack[], attributeId: string): FacetOption[] {
  return counted(tracks.flatMap((track) => (track.attributes[attributeId] ?? []).filter((value) => value.trim() !== '')));
}

/** Tracks with no value for a list facet: no year and date, no vocabulary value, no key. */
export function countWithoutValue(tracks: readonly CatalogTrack[], key: ListFacetKey): number {
  return tracks.filter((track) => {
    if (key === 'year') return track.catalogDate === null && track.year === null;
    if (key === 'musicalKey') return normalizeKeyName(track.musicalKey) === '';
    if (key === 'quality') return false;
    return splitVocabValues(track[key]).length === 0;
  }).length;
}

export function countWithoutAttribute(tracks: readonly CatalogTrack[], attributeId: string): number {
  return tracks.filter((track) => !hasFieldValue(track, `attr:${attributeId}`)).length;
}

/** Tracks without a BPM number: the "No BPM" row's count, the same test its filter makes. */
export function countWithoutBpm(tracks: readonly CatalogTrack[]): number {
  return tracks.filter((track) => bpmNumber(track.bpm) === null).length;
}

export function countInBpmRange(tracks: readonly CatalogTrack[], range: BpmRange): number {
  return tracks.filter((track) => {
    const bpm = bpmNumber(track.bpm);
    return bpm !== null && (range.min === null || bpm >= range.min) && (range.max === null || bpm <= range.max);
  }).length;
}
