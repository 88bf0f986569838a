// Field keys shared by the card, the matrix columns, presets, filters and
// export, and the zones of the track card.
import { translate } from '../i18n/translate';
import { checkIdFor } from './checks';

export type ZoneId = 'distribution' | 'metadata' | 'files' | 'codes' | 'checks';
export type FieldKind = 'platforms' | 'scalar' | 'vocab' | 'text' | 'codes' | 'versions' | 'stems' | 'path' | 'check';

export const cardZones: ReadonlyArray<{ id: ZoneId; name(): string; hint(): string }> = [
  { id: 'distribution', name: () => translate('Distribution'), hint: () => translate('Where the track is published') },
  { id: 'metadata', name: () => translate('Metadata'), hint: () => translate('What the track is') },
  { id: 'files', name: () => translate('Files'), hint: () => translate('What you deliver') },
  { id: 'codes', name: () => translate('Codes'), hint: () => translate('How it’s registered') },
  { id: 'checks', name: () => translate('Checks'), hint: () => translate('What’s done on the track') },
];

export const ZONE_MARKER = 'zone:';

export function zoneMarker(zone: ZoneId): string {
  return `${ZONE_MARKER}${zone}`;
}

export interface BuiltInField {
  key: string;
  name(): string;
  head(): string;
  kind: FieldKind;
}

/** The built-in fields in their base order. */
export const builtInFields: readonly BuiltInField[] = [
  { key: 'platforms', name: () => translate('Platforms'), head: () => translate('Platforms'), kind: 'platforms' },
  { key: 'bpm', name: () => translate('BPM'), head: () => translate('BPM'), kind: 'scalar' },
  { key: 'musicalKey', name: () => translate('Key'), head: () => translate('Key'), kind: 'scalar' },
  { key: 'genresub', name: () => translate('Genre / Subgenre'), head: () => translate('Genre'), kind: 'vocab' },
  { key: 'mood', name: () => translate('Mood'), head: () => translate('Mood'), kind: 'vocab' },
  { key: 'usecase', name: () => translate('Use case'), head: () => translate('Use case'), kind: 'vocab' },
  { key: 'tags', name: () => translate('Tags'), head: () => translate('Tags'), kind: 'text' },
  { key: 'desc', name: () => translate('Description'), head: () => translate('Desc.'), kind: 'text' },
  { key: 'notes', name: () => translate('Notes'), head: () => translate('Notes'), kind: 'text' },
  { key: 'codes', name: () => translate('Codes'), head: () => translate('Codes'), kind: 'codes' },
  { key: 'versions', name: () => translate('Versions'), head: () => translate('Ver.'), kind: 'versions' },
  { key: 'stems', name: () => translate('Stems'), head: () => translate('Stems'), kind: 'stems' },
  { key: 'projectFolder', name: () => translate('Project folder'), head: () => translate('Folder'), kind: 'path' },
  { key: 'projectFile', name: () => translate('Project file'), head: () => translate('Project'), kind: 'path' },
  { key: 'versionsFolder', name: () => translate('Versions folder'), head: () => translate('Versions'), kind: 'path' },
];

export const pathFieldKeys: ReadonlySet<string> = new Set(['projectFolder', 'projectFile', 'versionsFolder']);

export function defaultZoneOfKind(kind: FieldKind): ZoneId {
  switch (kind) {
    case 'platforms':
      return 'distribution';
    case 'versions':
    case 'stems':
    case 'path':
      return 'files';
    case 'codes':
      return 'codes';
    case 'check':
      return 'checks';
    default:
      return 'metadata';
  }
}

/** Which vocabularies feed a built-in field. */
export const vocabulariesOfField: Readonly<Record<string, readonly string[]>> = {
  genresub: ['genre', 'subgenre'],
  mood: ['mood'],
  usecase: ['theme'],
};

/** Which text field feeds a built-in field. */
export const textFieldOfField: Readonly<Record<string, string>> = { tags: 'tags', notes: 'notes', desc: 'description' };

export const ATTRIBUTE_PREFIX = 'attr:';

export function columnKeyForVocabulary(id: string): string {
  if (id === 'genre' || id === 'subgenre') return 'genresub';
  if (id === 'mood') return 'mood';
  if (id === 'theme') return 'usecase';
  return `${ATTRIBUTE_PREFIX}${id}`;
}

export function columnKeyForTextField(id: string): string {
  if (id === 'description') return 'desc';
  if (id === 'tags' || id === 'notes') return id;
  return `${ATTRIBUTE_PREFIX}${id}`;
}

export { checkIdFor };
