// What the catalogue load needs to know of the attribute definitions kept in
// the window's preferences: which attributes are user checks, and the names
// of vocabularies and text fields for search labels.
import { loadChecks } from '../fields/checks';
import { loadTextFields } from '../fields/textFields';
import { loadVocabularies } from '../fields/vocabularies';

export interface AttributeNames {
  /** Ids of the user's checks: their values are never searched. */
  checkIds: ReadonlySet<string>;
  /** Attribute id → the name shown for it. */
  names: ReadonlyMap<string, string>;
}

/** The names and check ids as the stored definitions give them now. */
export function storedAttributeNames(): AttributeNames {
  const names = new Map([...loadVocabularies(), ...loadTextFields()].map((definition) => [definition.id, definition.name]));
  return { checkIds: new Set(loadChecks().map((check) => check.id)), names };
}
