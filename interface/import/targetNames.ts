// How a target is named to the user, and which targets only one column may hold.
import { translate } from '../i18n/translate';
import { normalizeHeader } from './headers';
import { multiColumnKeys, trackTargetOf, type ImportTarget, type MapContext, type NamedDefinition } from './targets';

const nameIn = (definitions: readonly NamedDefinition[] | undefined, id: string) =>
  definitions?.find((definition) => definition.id === id)?.name;

export function targetLabel(target: ImportTarget, context: MapContext): string {
  switch (target.kind) {
    case 'skip':
      return translate('Skip');
    case 'track':
      return trackTargetOf(target.key).label();
    case 'vocab':
      return nameIn(context.vocabLists, target.listId) ?? translate('List');
    case 'field':
      return nameIn(context.textFields, target.fieldId) ?? translate('Field');
    case 'check':
      return nameIn(context.checks, target.checkId) ?? translate('Check');
    case 'newVocab':
    case 'newField':
    case 'newCheck':
    case 'platform':
      return target.name;
    case 'alias':
      return translate('Name on {names}', { names: [target, ...(target.also ?? [])].map((platform) => platform.name).join(', ') });
    case 'platformList':
      return translate('Platforms list');
  }
}

const platformKey = (platform: { name: string; platformId: string | null }) => platform.platformId ?? normalizeHeader(platform.name);

/** What only one column may hold, or null for targets any number of columns share. */
export function targetKey(target: ImportTarget): string | null {
  switch (target.kind) {
    case 'skip':
    case 'platformList':
      return null;
    case 'track':
      return multiColumnKeys.has(target.key) ? null : `track:${target.key}`;
    case 'vocab':
      return `vocab:${target.listId}`;
    case 'field':
      return `field:${target.fieldId}`;
    case 'check':
      return `check:${target.checkId}`;
    case 'newField':
    case 'newVocab':
    case 'newCheck':
      return `${target.kind}:${normalizeHeader(target.name)}`;
    case 'platform':
      return `platform:${platformKey(target)}`;
    case 'alias':
      return `alias:${[target, ...(target.also ?? [])].map(platformKey).sort().join('+')}`;
  }
}

/** The title column followed by the mapping's other title columns; empty without a title column. */
export function titleColumns(mapping: { titleFrom: readonly number[] }, titleIndex: number): number[] {
  if (titleIndex < 0) return [];
  return [titleIndex, ...mapping.titleFrom.filter((column) => column !== titleIndex)];
}
