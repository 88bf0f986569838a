import { describe, expect, it } from 'vitest';
import { builtInValues } from '../../fields/builtInValues';
import { vocabularyLibrary } from '../../fields/vocabularyValues';
import { addedValuesMessage, addVocabularyValues } from './addValues';
import { inColumnOrder } from './definitionOrder';

const none = { genre: [], subgenre: [] };
const genreLibrary = vocabularyLibrary('genre', [], []);

describe('adding vocabulary values', () => {
  it.each<[string, string, string[], string | null]>([
    ['hip hop, Trap, Drill', 'genre', ['hip hop', 'Drill'], 'Added 2. Not added: “Trap” is already in Subgenre.'],
    ['lofi chill beats', 'genre', [], 'Not added: “lofi chill beats” is already here as “Lofi / Chill Beats”.'],
    [' , Grime ,, grime,', 'genre', ['Grime'], 'Added 1. Not added: “grime” is already here as “Grime”.'],
    ['Cinematic', 'genre', [], 'Not added: “Cinematic” is already here.'],
    ['Brand New, Other New', 'genre', ['Brand New', 'Other New'], null],
  ])('%j into %s', (text, id, added, message) => {
    const result = addVocabularyValues(id, text, genreLibrary, none);
    expect(result.added).toEqual(added);
    expect(addedValuesMessage(result)).toBe(message);
  });

  it('refuses a genre the user added to the subgenres', () => {
    const result = addVocabularyValues('genre', 'Phonk', genreLibrary, { genre: [], subgenre: ['Phonk'] });
    expect(addedValuesMessage(result)).toBe('Not added: “Phonk” is already in Subgenre.');
  });

  it('keeps the fixtures of these cases true to the built-in values', () => {
    expect(builtInValues.genre).toContain('Lofi / Chill Beats');
    expect(builtInValues.genre).toContain('Cinematic');
    expect(builtInValues.subgenre).toContain('Trap');
    expect(builtInValues.genre).not.toContain('Trap');
  });
});

describe('the column order of definitions', () => {
  it('sorts by column position, a missing one last, then by stored order', () => {
    const items = [
      { key: 'a', order: 0 },
      { key: 'b', order: 1 },
      { key: 'c', order: 2 },
      { key: 'd', order: 3 },
    ];
    const positions = new Map([
      ['c', 1],
      ['a', 5],
    ]);
    expect(inColumnOrder(items, (item) => item.key, positions).map((item) => item.key)).toEqual(['c', 'a', 'b', 'd']);
  });
});
