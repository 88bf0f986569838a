// What an active facet's trigger says after its label, and how a facet's
// state is read and cleared.
import { translate, translatePlural } from '../../i18n';
import type { Platform } from '../../store/catalog/catalogTypes';
import { statusLabel } from '../../matrix/statusInfo';
import { emptyMarker, filledMarker, type FacetState, type ListFacetKey } from './facets';
import type { FacetDefinition } from './facetDefinitions';
import type { FacetOption } from './facetOptions';

/** Up to two values joined, else the first two and "+n". */
export function summarizeValues(labels: readonly string[]): string {
  if (labels.length <= 2) return labels.join(', ');
  return `${labels.slice(0, 2).join(', ')} +${labels.length - 2}`;
}

/** A chosen value as shown: markers by their labels, keys by their shown spelling. */
export function valueLabel(value: string, definition: FacetDefinition, options: readonly FacetOption[]): string {
  if (value === emptyMarker) return definition.emptyLabel ?? value;
  if (value === filledMarker) return definition.filledLabel ?? value;
  return options.find((option) => option.value === value)?.label ?? value;
}

export function isFacetActive(facets: FacetState, definition: FacetDefinition): boolean {
  switch (definition.kind) {
    case 'platform':
      return facets.platformIds.length > 0 || facets.statuses.length > 0;
    case 'list':
      return facets.listVals[definition.ref as ListFacetKey].length > 0;
    case 'attr':
      return (facets.attrVals[definition.ref]?.length ?? 0) > 0;
    case 'presence':
      return facets.presence[definition.ref] !== undefined;
    case 'bpm':
      return facets.bpm !== null || facets.presence.bpm !== undefined;
    case 'stems':
      return facets.stems !== null;
    case 'check':
      return facets.checks[definition.ref] !== undefined;
    case 'dup':
      return facets.listVals.quality.includes('dup');
  }
}

/** The state with this facet cleared. */
export function clearFacet(facets: FacetState, definition: FacetDefinition): FacetState {
  const next: FacetState = { ...facets, listVals: { ...facets.listVals }, presence: { ...facets.presence } };
  switch (definition.kind) {
    case 'platform':
      return { ...next, platformIds: [], statuses: [] };
    case 'list':
      next.listVals[definition.ref as ListFacetKey] = [];
      return next;
    case 'attr': {
      const attrVals = { ...facets.attrVals };
      delete attrVals[definition.ref];
      return { ...next, attrVals };
    }
    case 'presence':
      delete next.presence[definition.ref];
      return next;
    case 'bpm':
      delete next.presence.bpm;
      return { ...next, bpm: null };
    case 'stems':
      return { ...next, stems: null };
    case 'check': {
      const checks = { ...facets.checks };
      delete checks[definition.ref];
      return { ...next, checks };
    }
    case 'dup':
      next.listVals.quality = next.listVals.quality.filter((key) => key !== 'dup');
      return next;
  }
}

const decimal = (n: number) => String(n);

export function facetSummary(
  facets: FacetState,
  definition: FacetDefinition,
  platforms: readonly Platform[],
  options: readonly FacetOption[],
): string {
  switch (definition.kind) {
    case 'platform': {
      const names = facets.platformIds.map((id) => platforms.find((platform) => platform.id === id)?.name ?? id);
      const chosen =
        names.length === 0
          ? translate('any platform')
          : names.length <= 2
            ? names.join(', ')
            : translatePlural(names.length, '{n} platform', '{n} platforms');
      if (facets.statuses.length === 0) return chosen;
      const statuses =
        facets.statuses.length <= 2
          ? facets.statuses.map(statusLabel).join(', ')
          : translatePlural(facets.statuses.length, '{n} status', '{n} statuses');
      return `${chosen} · ${statuses}`;
    }
    case 'list':
    case 'attr': {
      const values = definition.kind === 'list' ? facets.listVals[definition.ref as ListFacetKey] : facets.attrVals[definition.ref] ?? [];
      return summarizeValues(values.map((value) => valueLabel(value, definition, options)));
    }
    case 'presence':
      return (facets.presence[definition.ref] === 'empty' ? definition.emptyLabel : definition.filledLabel) ?? '';
    case 'bpm': {
      if (facets.presence.bpm === 'empty') return definition.emptyLabel ?? '';
      const { min, max } = facets.bpm ?? { min: null, max: null };
      if (min !== null && max !== null) return `${decimal(min)}–${decimal(max)}`;
      if (min !== null) return `${decimal(min)}+`;
      return max !== null ? translate('up to {n}', { n: decimal(max) }) : '';
    }
    case 'stems':
      return facets.stems ? translate('Included') : translate('None');
    case 'check':
      return facets.checks[definition.ref] ? translate('Done') : translate('Not yet');
    case 'dup':
      return '';
  }
}
