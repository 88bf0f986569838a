// Text fields: description, tags and notes, and the user's own one-value fields.
import { translate } from '../i18n/translate';
import {
  loadDefinitions,
  newDefinition,
  notifyFieldsChanged,
  storeJson,
  storedForm,
  type BuiltInDefinition,
  type Definition,
} from './storedDefinitions';

export type TextField = Definition;

const TEXT_FIELDS_KEY = 'pq.trackFields';

export const builtInTextFields: readonly BuiltInDefinition[] = [
  { id: 'description', english: 'Description', name: () => translate('Description'), order: 0 },
  { id: 'tags', english: 'Tags', name: () => translate('Tags'), order: 1 },
  { id: 'notes', english: 'Notes', name: () => translate('Notes'), order: 2 },
];

export function loadTextFields(): TextField[] {
  return loadDefinitions(TEXT_FIELDS_KEY, builtInTextFields);
}

export function saveTextFields(list: readonly TextField[]): void {
  storeJson(TEXT_FIELDS_KEY, storedForm(list, builtInTextFields));
  notifyFieldsChanged();
}

/** A new own text field, not yet stored. */
export function newTextField(name: string): TextField {
  return newDefinition(loadTextFields(), name);
}

export function removeTextField(id: string): void {
  saveTextFields(loadTextFields().filter((field) => field.id !== id));
}
