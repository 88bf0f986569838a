import { describe, expect, it } from 'vitest';
import { inSentence } from './inSentence';

describe('inSentence', () => {
  it.each([
    ['Artist name', 'artist name'],
    ['PRO', 'PRO'],
    ['Writer IPI', 'writer IPI'],
    ['DISCO ID', 'DISCO ID'],
    ['A side', 'a side'],
    ['Mix-Down 2', 'mix-down 2'],
    ['iPhone Name', 'iphone name'],
    ['ИНН автора', 'ИНН автора'],
    ['Имя', 'имя'],
    ['', ''],
  ])('writes %j as %j', (name, shown) => {
    expect(inSentence(name)).toBe(shown);
  });
});
