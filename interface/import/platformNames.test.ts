import { describe, expect, it } from 'vitest';
import { aliasFromHeader, parsePlatformNames } from './platformNames';
import type { MapContext } from './targets';

const context: MapContext = {
  platforms: [
    { id: 'p5', name: 'Pond5', code: 'P5' },
    { id: 'art', name: 'Artlist', code: 'ART' },
    { id: 'ma', name: 'Motion Array', code: null },
    { id: 'env', name: 'Envato / AudioJungle', code: 'ENV' },
  ],
  vocabLists: [],
  textFields: [],
};

describe('parsePlatformNames', () => {
  it.each([
    ['Pond5 & Artlist', [['Pond5', 'p5'], ['Artlist', 'art']]],
    ['motion array and P5', [['Motion Array', 'ma'], ['Pond5', 'p5']]],
    ['MA + Pond5 + pond5', [['Motion Array', 'ma'], ['Pond5', 'p5']]],
    ['Envato / AudioJungle', [['Envato / AudioJungle', 'env']]],
    ['Artlist и Uppbeat', [['Artlist', 'art'], ['Uppbeat', null]]],
    ['Pond5 MySite', [['Pond5', 'p5']]],
    ['Jamendo Bandcamp', []],
    ['Artlist premium', [['Artlist', 'art']]],
    ['', []],
  ])('%s', (text, found) => {
    const suggested = [{ name: 'Uppbeat', platformId: null }];
    expect(parsePlatformNames(text, context, suggested).map((platform) => [platform.name, platform.platformId])).toEqual(found);
  });

  it('does not suggest a platform the catalogue has', () => {
    expect(parsePlatformNames('pond5', context, [{ name: 'POND5', platformId: null }])).toEqual([{ name: 'Pond5', platformId: 'p5' }]);
  });
});

describe('aliasFromHeader', () => {
  it.each([
    ['Name on Pond5 & Artlist', { kind: 'alias', name: 'Pond5', platformId: 'p5', also: [{ name: 'Artlist', platformId: 'art' }] }],
    ['Pond5 title', { kind: 'alias', name: 'Pond5', platformId: 'p5' }],
    ['Название на Artlist', { kind: 'alias', name: 'Artlist', platformId: 'art' }],
    ['Title at MA', { kind: 'alias', name: 'Motion Array', platformId: 'ma' }],
    ['Name on MySite', null],
    ['Title', null],
    ['Pond5', null],
  ])('%s', (header, alias) => {
    expect(aliasFromHeader(header, context, [])).toEqual(alias);
  });

  it('finds a platform the sheet proposes', () => {
    expect(aliasFromHeader('Uppbeat name', context, [{ name: 'Uppbeat', platformId: null }])).toEqual({
      kind: 'alias',
      name: 'Uppbeat',
      platformId: null,
    });
  });
});
