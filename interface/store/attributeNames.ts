// What the catalogue load needs to know of the attribute definitions kept in
// the window's preferences: which attributes are user checks, and the names
// of vocabularies and text fields for search labels.
import { translate } from '../i18n';
import { readStored } from '../shell/storage';

export interface AttributeNames {
  /** Ids of the user's checks: their values are never searched. */
  checkIds: ReadonlySet<string>;
  /** Attribute id → the name shown for it. */
  names: ReadonlyMap<string, string>;
}

/** The built-in vocabularies whose values live in track_attributes. */
const BUILT_IN_VOCABULARIES: ReadonlyArray<readonly [id: string, name: () => string]> = [
  ['instruments', () => translate('Instruments')],
  ['vocals', () => translate('Vocals')],
  ['energy', () => translate('Energy')],
  ['character', () => translate('Character')],
  ['era', () => translate('Era')],
];
const BUILT_IN_ENGLISH: Record<string, string> = {
  instruments: 'Instruments',
  vocals: 'Vocals',
  energy: 'Energy',
  character: 'Character',
  era: 'Era',
};

interface Definition {
  id: string;
  name: string;
}

function storedDefinitions(key: string): Definition[] {
  try {
    const parsed: unknown = JSON.parse(readStored(key) ?? '[]');
    if (!Array.isArray(parsed)) return [];
    return parsed.filter(
      (entry): entry is Definition =>
        typeof entry === 'object' && entry !== null && typeof entry.id === 'string' && typeof entry.name === 'string',
    );
  } catch {
    return [];
  }
}

/** The names and check ids as the stored definitions give them now. */
export function storedAttributeNames(): AttributeNames {
  const names = new Map<string, string>();
  for (const [id, name] of BUILT_IN_VOCABULARIES) names.set(id, name());
  for (const entry of [...storedDefinitions('pq.vocabLists'), ...storedDefinitions('pq.trackFields')]) {
    const english = BUILT_IN_ENGLISH[entry.id];
    // A built-in name left as shipped stays translated.
    if (english === undefined || (entry.name !== english && entry.name !== names.get(entry.id))) {
      names.set(entry.id, entry.name);
    }
  }
  return { checkIds: new Set(storedDefinitions('pq.trackChecks').map((entry) => entry.id)), names };
}
