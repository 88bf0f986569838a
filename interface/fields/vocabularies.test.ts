import { beforeEach, describe, expect, it } from 'vitest';
import { installMemoryStorage } from '../testing/memoryStorage';
import { builtInValues, defaultFavourites } from './builtInValues';
import { isCheckDoneText, loadChecks, makeCheckDef, saveChecks } from './checks';
import { onFieldsChanged } from './storedDefinitions';
import { loadTextFields, newTextField, removeTextField, saveTextFields } from './textFields';
import { loadVocabularies, newVocabulary, removeVocabulary, saveVocabularies } from './vocabularies';
import {
  loadAddedValues,
  loadVocabularyFavourites,
  matchVocabularyValue,
  otherCategoryOf,
  saveVocabularyFavourites,
  vocabularyLibrary,
} from './vocabularyValues';

let storage: Storage;
beforeEach(() => {
  storage = installMemoryStorage();
});

const squash = (text: string) => text.toLowerCase().replace(/[^a-z0-9]/g, '');

describe('built-in values', () => {
  it.each([
    ['genre', 30],
    ['subgenre', 86],
    ['mood', 51],
    ['theme', 53],
    ['instruments', 22],
    ['vocals', 6],
    ['energy', 4],
    ['character', 19],
    ['era', 14],
  ] as const)('%s has %d values, no two alike once squashed, its favourites among them', (id, count) => {
    const values = builtInValues[id];
    expect(values).toHaveLength(count);
    expect(new Set(values.map(squash)).size).toBe(count);
    for (const favourite of defaultFavourites[id]) expect(values).toContain(favourite);
  });
});

describe('vocabularies', () => {
  it('gives the nine built-ins in order, translated and enabled, from empty storage', () => {
    expect(loadVocabularies().map(({ id, name, builtin, enabled, order }) => [id, name, builtin, enabled, order])).toEqual([
      ['genre', 'Genre', true, true, 0],
      ['subgenre', 'Subgenre', true, true, 1],
      ['mood', 'Mood', true, true, 2],
      ['theme', 'Use case', true, true, 3],
      ['instruments', 'Instruments', true, true, 4],
      ['vocals', 'Vocals', true, true, 5],
      ['energy', 'Energy', true, true, 6],
      ['character', 'Character', true, true, 7],
      ['era', 'Era', true, true, 8],
    ]);
  });

  it.each([
    ['not JSON', '{oops'],
    ['an object', '{"genre":{"enabled":false}}'],
    ['a number', '7'],
  ])('reads %s in pq.vocabLists as nothing stored', (_, text) => {
    storage.setItem('pq.vocabLists', text);
    expect(loadVocabularies()).toHaveLength(9);
    expect(loadVocabularies().every((vocabulary) => vocabulary.enabled && vocabulary.builtin)).toBe(true);
  });

  it('drops stored entries without a text id and name, and keeps the first of a repeated id', () => {
    storage.setItem(
      'pq.vocabLists',
      JSON.stringify([
        null,
        'genre',
        { id: 7, name: 'Seven' },
        { id: 'x1', order: 20 },
        { id: 'own', name: 'Places', order: 12 },
        { id: 'own', name: 'Second copy', order: 13 },
        { id: 'genre', name: 'Styles', enabled: false, order: 30 },
        { id: 'genre', name: 'Ignored' },
      ]),
    );
    const list = loadVocabularies();
    expect(list.filter((vocabulary) => !vocabulary.builtin).map((vocabulary) => vocabulary.name)).toEqual(['Places']);
    expect(list.at(-1)).toMatchObject({ id: 'genre', name: 'Styles', enabled: false, builtin: true });
  });

  it('stores a built-in name left as shipped in English, and the user’s own name as given', () => {
    const list = loadVocabularies().map((vocabulary) =>
      vocabulary.id === 'mood' ? { ...vocabulary, name: 'Feel' } : vocabulary,
    );
    saveVocabularies(list);
    const stored = JSON.parse(storage.getItem('pq.vocabLists') ?? '[]') as Array<{ id: string; name: string }>;
    expect(stored.find((entry) => entry.id === 'genre')?.name).toBe('Genre');
    expect(stored.find((entry) => entry.id === 'mood')?.name).toBe('Feel');
  });

  it('numbers a new vocabulary one past the highest order, and removing one drops its favourites and added values', () => {
    const made = newVocabulary('Places');
    expect(made).toMatchObject({ name: 'Places', builtin: false, enabled: true, order: 9 });
    saveVocabularies([...loadVocabularies(), made]);
    saveVocabularyFavourites({ ...loadVocabularyFavourites(), [made.id]: ['Beach'] });
    storage.setItem('pq.vocabCustom', JSON.stringify({ [made.id]: ['Forest'], era: ['1940s'] }));
    let notices = 0;
    const stop = onFieldsChanged(() => (notices += 1));
    removeVocabulary(made.id);
    stop();
    expect(notices).toBe(1);
    expect(loadVocabularies().some((vocabulary) => vocabulary.id === made.id)).toBe(false);
    expect(loadVocabularyFavourites()[made.id]).toBeUndefined();
    expect(loadAddedValues()).toMatchObject({ era: ['1940s'] });
    expect(loadAddedValues()[made.id]).toBeUndefined();
  });
});

describe('text fields', () => {
  it('gives description, tags and notes, and keeps own fields through save and remove', () => {
    expect(loadTextFields().map((field) => field.name)).toEqual(['Description', 'Tags', 'Notes']);
    const own = newTextField('Lyrics');
    saveTextFields([...loadTextFields(), own]);
    expect(loadTextFields().at(-1)).toMatchObject({ id: own.id, name: 'Lyrics', builtin: false, order: 3 });
    storage.setItem('pq.vocabFav', JSON.stringify({ [own.id]: ['kept'] }));
    removeTextField(own.id);
    expect(loadTextFields()).toHaveLength(3);
    expect(loadVocabularyFavourites()[own.id]).toEqual(['kept']);
  });
});

describe('checks', () => {
  it.each([
    ['unreadable text', 'not json', []],
    ['an object', '{"id":"a","name":"A"}', []],
    [
      'entries without a text id or name, and a repeated id',
      JSON.stringify([{ id: 'a', name: 'Mixed' }, { id: 'b' }, { name: 'c' }, { id: 'a', name: 'Again' }, { id: 'd', name: 'Mastered', enabled: 0 }]),
      [
        { id: 'a', name: 'Mixed', enabled: true, order: 0 },
        { id: 'd', name: 'Mastered', enabled: true, order: 1 },
      ],
    ],
    [
      'stored orders and a stored false',
      JSON.stringify([{ id: 'a', name: 'A', order: 5 }, { id: 'b', name: 'B', enabled: false, order: 1 }]),
      [
        { id: 'b', name: 'B', enabled: false, order: 1 },
        { id: 'a', name: 'A', enabled: true, order: 5 },
      ],
    ],
  ])('reads %s in pq.trackChecks', (_, text, checks) => {
    storage.setItem('pq.trackChecks', text);
    expect(loadChecks()).toEqual(checks);
  });

  it('makes a new check one past the highest order', () => {
    saveChecks([{ id: 'a', name: 'Mixed', enabled: true, order: 4 }]);
    expect(makeCheckDef('Mastered')).toMatchObject({ name: 'Mastered', enabled: true, order: 5 });
  });

  it.each([
    [' DONE ', true],
    ['x', true],
    ['+', true],
    ['Готово', true],
    ['live', true],
    ['ок', true],
    ['no', false],
    ['', false],
    ['   ', false],
    ['done!', false],
  ])('"%s" marks a check done: %s', (text, done) => {
    expect(isCheckDoneText(text)).toBe(done);
  });
});

describe('favourites and added values', () => {
  it.each([
    ['nothing stored', null, defaultFavourites.genre],
    ['unreadable text', '[[', defaultFavourites.genre],
    ['an array for genre', '{"genre":["Jazz",5,"Rock"]}', ['Jazz', 'Rock']],
    ['something else for genre', '{"genre":"Jazz"}', defaultFavourites.genre],
  ])('with %s the genre favourites are the stored list or the defaults', (_, text, genre) => {
    if (text !== null) storage.setItem('pq.vocabFav', text);
    expect(loadVocabularyFavourites().genre).toEqual(genre);
    expect(loadVocabularyFavourites().era).toEqual(defaultFavourites.era);
  });

  it('starts every built-in vocabulary with no added values', () => {
    expect(Object.values(loadAddedValues())).toEqual(Array(9).fill([]));
  });

  it('builds a sorted library without repeats', () => {
    const library = vocabularyLibrary('energy', ['Extreme', 'Low'], ['Medium', 'Barely']);
    expect(library).toEqual(['Barely', 'Extreme', 'High', 'Low', 'Medium', 'Very low']);
    expect(vocabularyLibrary('own-id', ['b'], ['a'])).toEqual(['a', 'b']);
  });

  it.each([
    ['hip hop rap', 'Hip-Hop / Rap'],
    ['LOFI/chill-beats', 'Lofi / Chill Beats'],
    ['soul r&b', 'Soul / R&B'],
    ['  ', null],
    ['---', null],
    ['Polka', null],
  ])('matches "%s" to %s', (text, value) => {
    expect(matchVocabularyValue(builtInValues.genre, text)).toBe(value);
  });

  it.each([
    ['genre', ' techno ', {}, 'subgenre'],
    ['subgenre', 'jazz', {}, 'genre'],
    ['genre', 'Jazz', {}, null],
    ['genre', 'Glitch', { subgenre: ['Glitch'] }, 'subgenre'],
    ['mood', 'Chill', {}, null],
  ])('otherCategoryOf(%s, "%s") is %s', (id, text, added, other) => {
    expect(otherCategoryOf(id, text, added)).toBe(other);
  });
});
