import { describe, expect, it } from 'vitest';
import {
  classifyPlatformWord,
  editDistanceCapped,
  lookupPlatform,
  platformByHeader,
  platformsByNameOrCode,
  similarPlatform,
  slashNamePlatforms,
} from './platformMatch';
import type { MapContext, MapPlatform } from './targets';

const platform = (id: string, name: string, code: string | null = null): MapPlatform => ({ id, name, code });
const pond5 = platform('p5', 'Pond5', 'P5');
const envato = platform('env', 'Envato / AudioJungle', 'ENV');
const artlist = platform('art', 'Artlist', 'ART');
const soundstripe = platform('ss', 'Soundstripe', 'SS');
const freeArchive = platform('fma', 'Free Music Archive');
const pool = [pond5, envato, artlist, soundstripe, freeArchive];
const context: MapContext = { platforms: pool, vocabLists: [], textFields: [] };

describe('platformsByNameOrCode and platformByHeader', () => {
  it.each([
    ['pond5', ['p5']],
    ['p5', ['p5']],
    ['envato audiojungle', ['env']],
    ['audiojungle', []],
  ])('%s -> %j', (text, ids) => {
    expect(platformsByNameOrCode(pool, text).map((found) => found.id)).toEqual(ids);
  });

  it('finds one platform by name, else by code, and none when two share it', () => {
    expect(platformByHeader(context, ' POND5 ')?.id).toBe('p5');
    expect(platformByHeader(context, 'ART')?.id).toBe('art');
    expect(platformByHeader(context, 'Pond 5')).toBeNull();
    expect(platformByHeader({ ...context, platforms: [pond5, platform('x', 'Pond5')] }, 'Pond5')).toBeNull();
    expect(platformByHeader(context, '')).toBeNull();
  });
});

describe('lookupPlatform', () => {
  it.each([
    ['Artlist', 'art'],
    ['ss', 'ss'],
    ['fma', 'fma'],
    ['free music', 'fma'],
    ['artlist premium', 'art'],
    ['sound', 'ss'],
    ['p', 'p5'],
    ['zz', null],
    ['', null],
    ['unknown', null],
  ])('%s -> %s', (text, id) => {
    expect(lookupPlatform(pool, text)?.id ?? null).toBe(id);
  });
});

describe('editDistanceCapped', () => {
  it.each([
    ['pond5', 'pond5', 0],
    ['pond', 'pond5', 1],
    ['artlsit', 'artlist', 2],
    ['kitten', 'sitting', 3],
    ['a', 'abcd', 3],
    ['', 'ab', 2],
  ])('%s / %s = %d', (a, b, distance) => {
    expect(editDistanceCapped(a, b)).toBe(distance);
  });
});

describe('similarPlatform', () => {
  it.each([
    ['Pond 5', 'p5'],
    ['Artlst', 'art'],
    ['Soundstrpie', 'ss'],
    ['Pond', 'p5'],
    ['AJ', null],
    ['Art', 'art'],
  ])('%s -> %s', (text, id) => {
    expect(similarPlatform(pool, text)?.id ?? null).toBe(id);
  });

  it('gives none when two platforms are as near', () => {
    expect(similarPlatform([platform('a', 'Melodyx'), platform('b', 'Melodyz')], 'Melodya')).toBeNull();
  });

  it('finds a platform by a slash part', () => {
    expect(slashNamePlatforms(pool, 'audiojungle').map((found) => found.id)).toEqual(['env']);
    expect(slashNamePlatforms(pool, 'pond5')).toEqual([]);
  });
});

describe('classifyPlatformWord', () => {
  it.each([
    ['Pond5', { kind: 'exact', platformId: 'p5', name: 'Pond5' }],
    ['p5', { kind: 'exact', platformId: 'p5', name: 'Pond5' }],
    ['Pond 5', { kind: 'similar', platformId: 'p5', name: 'Pond5' }],
    ['audiojungle', { kind: 'exact', platformId: 'env', name: 'Envato / AudioJungle' }],
    ['Uppbeat', { kind: 'preset', platformId: null, name: 'Uppbeat' }],
    ['Epidemic Sond', { kind: 'preset', platformId: null, name: 'Epidemic Sound' }],
    ['DK', { kind: 'preset', platformId: null, name: 'DistroKid' }],
    ['Bandcamp', { kind: 'preset', platformId: null, name: 'Bandcamp' }],
    ['MyOwnSite', { kind: 'unknown', platformId: null, name: 'MyOwnSite' }],
    ['x', { kind: 'unknown', platformId: null, name: 'x' }],
    ['zq', { kind: 'unknown', platformId: null, name: 'zq' }],
  ])('%s', (word, match) => {
    expect(classifyPlatformWord(word, context)).toEqual(match);
  });

  it('names a preset by its slash part as written when the catalogue lacks it', () => {
    expect(classifyPlatformWord('AudioJungle', { ...context, platforms: [pond5] })).toEqual({
      kind: 'preset',
      platformId: null,
      name: 'AudioJungle',
    });
  });

  it('leaves a word unknown when it names two catalogue platforms', () => {
    const twins = { ...context, platforms: [platform('a', 'Melody'), platform('b', 'Melody')] };
    expect(classifyPlatformWord('Melody', twins).kind).toBe('unknown');
    const slashes = { ...context, platforms: [platform('a', 'Envato / AudioJungle'), platform('b', 'Legacy / AudioJungle')] };
    expect(classifyPlatformWord('audiojungle', slashes).kind).toBe('unknown');
  });
});
