// Vocabularies: the nine built-in ones and the user's own.
import { translate } from '../i18n/translate';
import {
  loadDefinitions,
  newDefinition,
  notifyFieldsChanged,
  readStoredJson,
  storeJson,
  storedForm,
  type BuiltInDefinition,
  type Definition,
} from './storedDefinitions';
import type { BuiltInVocabularyId } from './vocabularyIds';

export type Vocabulary = Definition;

const VOCABULARIES_KEY = 'pq.vocabLists';
export const FAVOURITES_KEY = 'pq.vocabFav';
export const ADDED_VALUES_KEY = 'pq.vocabCustom';

export const builtInVocabularies: ReadonlyArray<BuiltInDefinition & { id: BuiltInVocabularyId }> = [
  { id: 'genre', english: 'Genre', name: () => translate('Genre'), order: 0 },
  { id: 'subgenre', english: 'Subgenre', name: () => translate('Subgenre'), order: 1 },
  { id: 'mood', english: 'Mood', name: () => translate('Mood'), order: 2 },
  { id: 'theme', english: 'Use case', name: () => translate('Use case'), order: 3 },
  { id: 'instruments', english: 'Instruments', name: () => translate('Instruments'), order: 4 },
  { id: 'vocals', english: 'Vocals', name: () => translate('Vocals'), order: 5 },
  { id: 'energy', english: 'Energy', name: () => translate('Energy'), order: 6 },
  { id: 'character', english: 'Character', name: () => translate('Character'), order: 7 },
  { id: 'era', english: 'Era', name: () => translate('Era'), order: 8 },
];

/** Genre, subgenre, mood and use case: kept in the tracks table itself. */
export const CATEGORY_IDS: readonly string[] = ['genre', 'subgenre', 'mood', 'theme'];

export function isCategory(id: string): boolean {
  return CATEGORY_IDS.includes(id);
}

export function loadVocabularies(): Vocabulary[] {
  return loadDefinitions(VOCABULARIES_KEY, builtInVocabularies);
}

export function saveVocabularies(list: readonly Vocabulary[]): void {
  storeJson(VOCABULARIES_KEY, storedForm(list, builtInVocabularies));
  notifyFieldsChanged();
}

/** A new own vocabulary, not yet stored. */
export function newVocabulary(name: string): Vocabulary {
  return newDefinition(loadVocabularies(), name);
}

/** Drops the vocabulary with its favourites and added values; its values on tracks stay for the caller. */
export function removeVocabulary(id: string): void {
  storeJson(VOCABULARIES_KEY, storedForm(loadVocabularies().filter((vocabulary) => vocabulary.id !== id), builtInVocabularies));
  for (const key of [FAVOURITES_KEY, ADDED_VALUES_KEY] as const) {
    const stored = readStoredJson(key);
    if (typeof stored === 'object' && stored !== null && !Array.isArray(stored) && Object.hasOwn(stored, id)) {
      const rest = { ...(stored as Record<string, unknown>) };
      delete rest[id];
      storeJson(key, rest);
    }
  }
  notifyFieldsChanged();
}
