// Which facets the filter bar offers, in card order, from the fields as they
// are defined now.
import { useMemo } from 'react';
import type { CheckDefinition } from '../../fields/checks';
import { checkIdOf, isCheckId } from '../../fields/checks';
import { cardZones, type ZoneId } from '../../fields/fieldKeys';
import type { FieldRecord } from '../../fields/placement';
import { useCardFields } from '../../fields/useCardFields';
import { translate } from '../../i18n';
import type { ListFacetKey } from './facets';

export type FacetKind = 'platform' | 'list' | 'attr' | 'presence' | 'bpm' | 'stems' | 'check' | 'dup';

export interface FacetDefinition {
  key: string;
  label: string;
  kind: FacetKind;
  zone: ZoneId;
  /** The value list, presence key, attribute id or check id it drives. */
  ref: string;
  emptyLabel?: string;
  filledLabel?: string;
}

const listFacet = (ref: ListFacetKey, label: string, zone: ZoneId, emptyLabel: string, filledLabel?: string): FacetDefinition => ({
  key: `list:${ref}`,
  label,
  kind: 'list',
  zone,
  ref,
  emptyLabel,
  ...(filledLabel ? { filledLabel } : {}),
});

const presenceFacet = (ref: string, label: string, zone: ZoneId, emptyLabel: string, filledLabel: string): FacetDefinition => ({
  key: `presence:${ref}`,
  label,
  kind: 'presence',
  zone,
  ref,
  emptyLabel,
  filledLabel,
});

function fieldFacets(field: FieldRecord): FacetDefinition[] {
  const zone = field.zone;
  const empty = translate('Empty');
  const filled = translate('Filled');
  switch (field.key) {
    case 'bpm':
      return [{ key: 'bpm', label: translate('BPM'), kind: 'bpm', zone, ref: 'bpm', emptyLabel: translate('No BPM') }];
    case 'musicalKey':
      return [listFacet('musicalKey', translate('Key'), zone, translate('No key'), translate('Has key'))];
    case 'genresub':
      return [
        listFacet('genre', translate('Genre'), zone, translate('No genre')),
        listFacet('subgenre', translate('Subgenre'), zone, translate('No subgenre')),
      ];
    case 'mood':
      return [listFacet('mood', translate('Mood'), zone, translate('No mood'))];
    case 'usecase':
      return [listFacet('theme', translate('Use case'), zone, translate('No use case'))];
    case 'tags':
      return [presenceFacet('tags', translate('Tags'), zone, translate('No tags'), translate('Has tags'))];
    case 'desc':
      return [presenceFacet('desc', translate('Description'), zone, empty, filled)];
    case 'notes':
      return [presenceFacet('notes', translate('Notes'), zone, empty, filled)];
    case 'codes':
      return [presenceFacet('isrc', 'ISRC', zone, empty, filled), presenceFacet('iswc', 'ISWC', zone, empty, filled)];
    case 'versions':
      return [presenceFacet('versions', translate('Versions'), zone, translate('No versions'), translate('Has versions'))];
    case 'stems':
      return [{ key: 'stems', label: translate('Stems'), kind: 'stems', zone, ref: 'stems' }];
    case 'projectFolder':
      return [presenceFacet('files', translate('Files'), zone, translate('No files'), translate('Has files'))];
    case 'platforms':
    case 'projectFile':
    case 'versionsFolder':
      return [];
    default:
      break;
  }
  if (isCheckId(field.key)) {
    const id = checkIdOf(field.key);
    return [{ key: `check:${id}`, label: field.name, kind: 'check', zone, ref: id }];
  }
  const id = field.key.slice('attr:'.length);
  if (field.kind === 'vocab') {
    return [{ key: `attr:${id}`, label: field.name, kind: 'attr', zone, ref: id, emptyLabel: translate('No {field}', { field: field.name.toLowerCase() }) }];
  }
  return [presenceFacet(`attr:${id}`, field.name, zone, empty, filled)];
}

export const duplicatesFacet = (): FacetDefinition => ({
  key: 'dup',
  label: translate('Duplicate names'),
  kind: 'dup',
  zone: 'checks',
  ref: 'quality',
});

/** Platforms and Year first, then the enabled fields in card order, then checks left out, then duplicates. */
export function facetDefinitions(fields: readonly FieldRecord[], checks: readonly CheckDefinition[]): FacetDefinition[] {
  const definitions: FacetDefinition[] = [
    { key: 'platforms', label: translate('Platforms'), kind: 'platform', zone: 'distribution', ref: 'platforms' },
    listFacet('year', translate('Year'), 'metadata', translate('No date')),
  ];
  const placedChecks = new Set<string>();
  for (const field of fields) {
    if (!field.enabled) continue;
    if (isCheckId(field.key)) placedChecks.add(checkIdOf(field.key));
    definitions.push(...fieldFacets(field));
  }
  for (const check of checks) {
    if (check.enabled && !placedChecks.has(check.id)) {
      definitions.push({ key: `check:${check.id}`, label: check.name, kind: 'check', zone: 'checks', ref: check.id });
    }
  }
  definitions.push(duplicatesFacet());
  return definitions;
}

export function useFacetDefinitions(checks: readonly CheckDefinition[]): FacetDefinition[] {
  const { fields } = useCardFields();
  return useMemo(() => facetDefinitions(fields, checks), [fields, checks]);
}

export interface FieldMenuGroup {
  id: string;
  name: string;
  items: FacetDefinition[];
}

/**
 * The rows of "+ Filter" for a typed query: the matching facets zone by zone
 * in the card's zone order, then "Whole catalog" (duplicate names, only in
 * the main window).
 */
export function fieldMenuGroups(definitions: readonly FacetDefinition[], query: string, inMainWindow: boolean): FieldMenuGroup[] {
  const needle = query.trim().toLowerCase();
  const matching = definitions.filter((definition) => (definition.kind !== 'dup' || inMainWindow) && definition.label.toLowerCase().includes(needle));
  const zones = cardZones.map((zone) => ({ id: zone.id, name: zone.name(), items: matching.filter((definition) => definition.kind !== 'dup' && definition.zone === zone.id) }));
  const wholeCatalog = matching.filter((definition) => definition.kind === 'dup');
  return [...zones, ...(wholeCatalog.length > 0 ? [{ id: 'catalog', name: translate('Whole catalog'), items: wholeCatalog }] : [])].filter((group) => group.items.length > 0);
}
