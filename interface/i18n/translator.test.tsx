import { isValidElement } from 'react';
import { describe, expect, it } from 'vitest';
import { uiDictionary } from './dictionary';
import { createTranslator } from './translator';

const ru = createTranslator('ru', uiDictionary);
const en = createTranslator('en', uiDictionary);

describe('translatePlural', () => {
  it.each([
    [1, 'трек'],
    [2, 'трека'],
    [5, 'треков'],
    [11, 'треков'],
    [21, 'трек'],
    [22, 'трека'],
    [25, 'треков'],
    [111, 'треков'],
    [1.5, 'трека'],
  ])('Russian form for %s', (n, form) => {
    expect(ru.translatePlural(n, 'track', 'tracks')).toBe(form);
  });

  it.each([
    [0, 'tracks'],
    [1, 'track'],
    [2, 'tracks'],
    [1.5, 'tracks'],
  ])('English form for %s', (n, form) => {
    expect(en.translatePlural(n, 'track', 'tracks')).toBe(form);
  });

  it('falls back to the English forms in Russian when there is no plural entry', () => {
    expect(ru.translatePlural(1, 'widget', 'widgets')).toBe('widget');
    expect(ru.translatePlural(21, 'widget', 'widgets')).toBe('widgets');
  });

  it('fills the count and lets given values win over it', () => {
    expect(ru.translatePlural(1234, 'Added {n} track', 'Added {n} tracks')).toBe('Добавлено 1\u00a0234 трека');
    expect(en.translatePlural(3, 'Added {n} track', 'Added {n} tracks', { n: 'three' })).toBe('Added three tracks');
  });

  it('does not use a single-text entry as plural forms', () => {
    const translator = createTranslator('ru', { 'dog|dogs': 'собака' });
    expect(translator.translatePlural(2, 'dog', 'dogs')).toBe('dogs');
  });
});

describe('translate', () => {
  it('looks the English text up in Russian and keeps it in English', () => {
    expect(ru.translate('Appearance')).toBe('Оформление');
    expect(en.translate('Appearance')).toBe('Appearance');
  });

  it('shows the English text for a missing key', () => {
    expect(ru.translate('Nothing like this is in the dictionary {n}', { n: 5 })).toBe(
      'Nothing like this is in the dictionary 5',
    );
  });

  it('ignores a plural entry under the same key', () => {
    expect(ru.translate('track|tracks')).toBe('track|tracks');
  });

  it('does not read keys from the object prototype', () => {
    expect(ru.translate('constructor')).toBe('constructor');
    expect(ru.translatePlural(2, 'toString', 'valueOf')).toBe('valueOf');
  });

  it.each([
    [en, '1,234 tracks'],
    [ru, '1\u00a0234 tracks'],
  ])('groups digits of number placeholders by locale', (translator, expected) => {
    expect(translator.translate('{n} tracks', { n: 1234 })).toBe(expected);
  });
});

describe('translateCount', () => {
  it.each([
    [en, 1, '1 track'],
    [en, 1234, '1,234 tracks'],
    [ru, 1, '1 трек'],
    [ru, 3, '3 трека'],
    [ru, 5, '5 треков'],
    [ru, 2000, '2\u00a0000 треков'],
  ])('%#: %s', (translator, n, expected) => {
    expect(translator.translateCount(n, 'track', 'tracks')).toBe(expected);
  });
});

describe('joinList', () => {
  it.each([
    [en, [], ''],
    [en, ['Rock'], 'Rock'],
    [en, ['Rock', 'Pop'], 'Rock and Pop'],
    [en, ['Rock', 'Pop', 'Jazz'], 'Rock, Pop and Jazz'],
    [ru, ['Rock', 'Pop'], 'Rock и Pop'],
    [ru, ['{last}', 'Pop'], '{last} и Pop'],
  ])('%#', (translator, texts, expected) => {
    expect(translator.joinList(texts)).toBe(expected);
  });
});

describe('translateToElements', () => {
  it('puts elements where their placeholders stand and keeps unknown placeholders', () => {
    const link = <a href="#x">here</a>;
    const translator = createTranslator('ru', { 'See {link} or {other}': 'Смотрите {link} или {other}' });
    const pieces = translator.translateToElements('See {link} or {other}', { link });
    expect(Array.isArray(pieces)).toBe(true);
    const [before, element, after] = pieces as unknown[];
    expect(before).toBe('Смотрите ');
    expect(isValidElement(element)).toBe(true);
    expect(after).toBe(' или {other}');
  });

  it('returns plain text when nothing is replaced by an element', () => {
    expect(en.translateToElements('Something went wrong: {error}', {})).toBe('Something went wrong: {error}');
    expect(en.translateToElements('Fill', { error: 'x' })).toBe('Fill');
  });
});
