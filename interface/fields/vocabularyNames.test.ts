// The interface in Russian: the page language is read when the modules load.
import { beforeAll, describe, expect, it } from 'vitest';
import { installMemoryStorage } from '../testing/memoryStorage';

const storage = installMemoryStorage();
storage.setItem('pq.lang', 'ru');

const { loadVocabularies, saveVocabularies } = await import('./vocabularies');
const { matrixColumns } = await import('./placement');

beforeAll(() => {
  expect(storage.getItem('pq.lang')).toBe('ru');
});

const nameOf = (id: string) => loadVocabularies().find((vocabulary) => vocabulary.id === id)?.name;

describe('built-in names across languages', () => {
  it.each([
    ['never renamed', undefined, 'Жанр'],
    ['stored under its English name', 'Genre', 'Жанр'],
    ['stored under its Russian name', 'Жанр', 'Жанр'],
    ['renamed by the user', 'Styles', 'Styles'],
  ])('%s, genre reads %s', (_, stored, shown) => {
    storage.setItem('pq.vocabLists', stored === undefined ? '[]' : JSON.stringify([{ id: 'genre', name: stored }]));
    expect(nameOf('genre')).toBe(shown);
  });

  it('saves an untouched translated name in English, so it follows a change of language', () => {
    storage.setItem('pq.vocabLists', '[]');
    saveVocabularies(loadVocabularies());
    const stored = JSON.parse(storage.getItem('pq.vocabLists') ?? '[]') as Array<{ id: string; name: string }>;
    expect(stored.find((entry) => entry.id === 'genre')?.name).toBe('Genre');
    expect(stored.find((entry) => entry.id === 'theme')?.name).toBe('Use case');
  });

  it('names the combined field after its vocabularies', () => {
    storage.setItem('pq.vocabLists', JSON.stringify([{ id: 'subgenre', name: 'Sub' }]));
    expect(matrixColumns().find((field) => field.key === 'genresub')).toMatchObject({ name: 'Жанр / Sub', head: 'Жанр' });
  });
});
