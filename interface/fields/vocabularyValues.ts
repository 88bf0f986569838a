// Favourite and added values of vocabularies, and the library a picker offers.
import { uiLocale } from '../i18n/language';
import { builtInValues, defaultFavourites } from './builtInValues';
import { notifyFieldsChanged, readStoredJson, storeJson } from './storedDefinitions';
import { ADDED_VALUES_KEY, FAVOURITES_KEY } from './vocabularies';

export type ValuesByVocabulary = Record<string, string[]>;

const emptyAdded = (): ValuesByVocabulary => Object.fromEntries(Object.keys(builtInValues).map((id) => [id, []]));

/** The defaults, with every stored entry that holds a list of texts in place of its default. */
function loadValues(key: string, defaults: ValuesByVocabulary): ValuesByVocabulary {
  const stored = readStoredJson(key);
  const values = { ...defaults };
  if (typeof stored !== 'object' || stored === null || Array.isArray(stored)) return values;
  for (const [id, list] of Object.entries(stored)) {
    if (Array.isArray(list)) values[id] = list.filter((value): value is string => typeof value === 'string');
  }
  return values;
}

export function loadVocabularyFavourites(): ValuesByVocabulary {
  return loadValues(FAVOURITES_KEY, Object.fromEntries(Object.entries(defaultFavourites).map(([id, list]) => [id, [...list]])));
}

export function saveVocabularyFavourites(favourites: Readonly<ValuesByVocabulary>): void {
  storeJson(FAVOURITES_KEY, favourites);
  notifyFieldsChanged();
}

export function loadAddedValues(): ValuesByVocabulary {
  return loadValues(ADDED_VALUES_KEY, emptyAdded());
}

export function saveAddedValues(added: Readonly<ValuesByVocabulary>): void {
  storeJson(ADDED_VALUES_KEY, added);
  notifyFieldsChanged();
}

function builtInValuesOf(id: string): readonly string[] {
  return Object.hasOwn(builtInValues, id) ? builtInValues[id as keyof typeof builtInValues] : [];
}

/** The built-in values, the added ones and those in use on tracks, once each, in locale order. */
export function vocabularyLibrary(id: string, added: readonly string[], inUse: readonly string[]): string[] {
  const collator = new Intl.Collator(uiLocale);
  return [...new Set([...builtInValuesOf(id), ...added, ...inUse])].sort(collator.compare);
}

/** Lower case with only a-z and 0-9 kept. */
const squashed = (text: string) => text.toLowerCase().replace(/[^a-z0-9]/g, '');

/** The first list value that matches the text once both are squashed; an empty squash matches nothing. */
export function matchVocabularyValue(list: readonly string[], text: string): string | null {
  const needle = squashed(text);
  if (needle === '') return null;
  return list.find((value) => squashed(value) === needle) ?? null;
}

const OTHER_CATEGORY: Readonly<Record<string, string>> = { genre: 'subgenre', subgenre: 'genre' };

/** The other of genre and subgenre when the text is one of its values; else null. */
export function otherCategoryOf(id: string, text: string, added: Readonly<ValuesByVocabulary>): string | null {
  const other = OTHER_CATEGORY[id];
  if (!other) return null;
  const needle = text.trim().toLowerCase();
  const values = [...builtInValuesOf(other), ...(added[other] ?? [])];
  return values.some((value) => value.toLowerCase() === needle) ? other : null;
}
