// Adding typed values to a vocabulary: every comma-separated part that is
// new is added; the rest are refused with a reason.
import { translate } from '../../i18n/translate';
import { matchVocabularyValue, otherCategoryOf, type ValuesByVocabulary } from '../../fields/vocabularyValues';

export interface AddedValues {
  added: string[];
  refusals: string[];
}

/** The parts of the text to add to the vocabulary `id`, whose values are `library`, and the reasons the others were refused. */
export function addVocabularyValues(id: string, text: string, library: readonly string[], addedValues: Readonly<ValuesByVocabulary>): AddedValues {
  const known = [...library];
  const result: AddedValues = { added: [], refusals: [] };
  for (const part of text.split(',').map((piece) => piece.trim()).filter((piece) => piece !== '')) {
    const twin = matchVocabularyValue(known, part);
    const other = twin === null ? otherCategoryOf(id, part, addedValues) : null;
    if (twin !== null) {
      result.refusals.push(twin === part ? translate('“{p}” is already here', { p: part }) : translate('“{p}” is already here as “{twin}”', { p: part, twin }));
    } else if (other !== null) {
      result.refusals.push(translate('“{p}” is already in {list}', { p: part, list: other === 'genre' ? translate('Genre') : translate('Subgenre') }));
    } else {
      result.added.push(part);
      known.push(part);
    }
  }
  return result;
}

/** The toast after adding, or null when nothing was refused. */
export function addedValuesMessage({ added, refusals }: AddedValues): string | null {
  if (refusals.length === 0) return null;
  return (added.length > 0 ? translate('Added {n}. ', { n: added.length }) : '') + translate('Not added: {list}.', { list: refusals.join('; ') });
}
