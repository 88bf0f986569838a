import { describe, expect, it } from 'vitest';
import { buildTagGraph, stemWord, suggestTags, wordStems } from './tagSuggestions';

describe('stemWord', () => {
  it.each([
    ['running', 'runn'],
    ['stations', 'station'],
    ['Calmly', 'calm'],
    ['national', 'nation'],
    ['sad', 'sad'],
    ['night drive', 'night drive'],
    ['  Night   Drive ', 'night drive'],
  ])('%s → %s', (word, stem) => {
    expect(stemWord(word)).toBe(stem);
  });
});

describe('wordStems', () => {
  it('splits at spaces, slashes and dashes and leaves stop words out', () => {
    expect(wordStems('Songs of the Sea-Shanties / waves & wind')).toEqual(['song', 'sea', 'shant', 'wav', 'wind']);
  });
});

/** Tracks as lists of tags; the graph is built the way the card builds it. */
function graphOf(tracks: string[][]) {
  return buildTagGraph(tracks.flatMap((tags, index) => tags.map((tag) => ({ trackId: `t${index}`, tag }))));
}

const repeat = (times: number, tags: string[]) => Array.from({ length: times }, () => tags);

describe('buildTagGraph', () => {
  it('counts tracks per tag and per pair, trimmed and lower case, once per track', () => {
    const graph = graphOf([['Piano', ' piano ', 'calm'], ['piano'], ['']]);
    expect(graph.total).toBe(2);
    expect(graph.freq.get('piano')).toBe(2);
    expect(graph.pairs.get('piano')?.get('calm')).toBe(1);
    expect(graph.pairs.get('calm')?.get('piano')).toBe(1);
  });
});

describe('suggestTags', () => {
  const catalogue = [...repeat(4, ['piano', 'felt']), ...repeat(6, ['guitar']), ['felt']];

  it('suggests what the line’s words travel with', () => {
    expect(suggestTags(graphOf(catalogue), ['piano'])).toEqual(['felt']);
  });

  it.each([
    ['a seed on fewer than 4 tracks', [...repeat(3, ['piano', 'felt']), ...repeat(6, ['guitar'])], ['piano']],
    ['a lift under 1.4', [...repeat(4, ['piano', 'felt']), ...repeat(3, ['felt'])], ['piano']],
    ['fewer than 3 shared tracks', [...repeat(2, ['piano', 'felt']), ...repeat(2, ['piano']), ...repeat(6, ['guitar'])], ['piano']],
    ['a tag sharing a stem with the line', [...repeat(4, ['piano', 'pianos']), ...repeat(6, ['guitar'])], ['piano']],
    ['an empty graph', [], ['piano']],
    ['no words in the line', catalogue, []],
  ])('nothing for %s', (_case, tracks, words) => {
    expect(suggestTags(graphOf(tracks), words)).toEqual([]);
  });

  it('never suggests a word the line has', () => {
    expect(suggestTags(graphOf(catalogue), ['piano', 'felt'])).toEqual([]);
  });

  it('orders by lift, equal lifts by name, and drops a many-word tag whose stem is used', () => {
    const tracks = [...repeat(4, ['piano', 'warm', 'rain', 'warm rain']), ...repeat(8, ['other'])];
    expect(suggestTags(graphOf(tracks), ['piano'])).toEqual(['rain', 'warm']);
  });

  it('stops at the limit', () => {
    const tags = ['a1', 'b1', 'c1', 'd1'];
    const tracks = [...repeat(4, ['piano', ...tags]), ...repeat(8, ['other'])];
    expect(suggestTags(graphOf(tracks), ['piano'], 2)).toEqual(['a1', 'b1']);
  });
});
