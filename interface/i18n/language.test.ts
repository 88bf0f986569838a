import { describe, expect, it } from 'vitest';
import { languageFor, parseLanguagePref, systemLanguage } from './language';

describe('language choice', () => {
  it.each([
    [{ languages: ['ru-RU'], language: 'en-US' }, 'ru'],
    [{ languages: ['RU'] }, 'ru'],
    [{ languages: ['uk-UA', 'ru-RU'] }, 'en'],
    [{ languages: ['rus'] }, 'en'],
    [{ languages: [], language: 'ru-BY' }, 'ru'],
    [{}, 'en'],
    [undefined, 'en'],
  ])('system language of %j is %s', (source, expected) => {
    expect(systemLanguage(source)).toBe(expected);
  });

  it.each([
    ['ru', 'ru'],
    ['en', 'en'],
    ['RU', 'system'],
    ['de', 'system'],
    [null, 'system'],
  ] as const)('stored %s reads as %s', (stored, pref) => {
    expect(parseLanguagePref(stored)).toBe(pref);
  });

  it('uses the setting over the system language', () => {
    expect(languageFor('en', { languages: ['ru-RU'] })).toBe('en');
    expect(languageFor('system', { languages: ['ru-RU'] })).toBe('ru');
  });
});
