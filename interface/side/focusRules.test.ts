import { describe, expect, it } from 'vitest';
import { track } from '../store/testing/tracks';
import type { CatalogList, Platform } from '../store/catalog/catalogTypes';
import {
  chosenPlatforms,
  focusListChoices,
  focusListName,
  focusListOf,
  focusListPlatforms,
  focusMessage,
  focusTracks,
  readFocusChoices,
  togglePlatform,
} from './focusRules';

const list = (id: string, name: string, archived = false): CatalogList => ({ id, name, sortOrder: 0, archived, color: null });
const platform = (id: string, name: string): Platform => ({ id, name, code: null, sortOrder: 0, groupId: null, listId: null, hidden: false });

const lists = [list('stocks', 'Stocks'), list('old', 'Old library', true)];
const platforms = [platform('p1', 'Pond5'), platform('p2', 'AudioJungle'), platform('p3', 'Artlist')];
const filed = [track({ listId: 'stocks' }), track({ listId: 'old' })];
const withUnfiled = [...filed, track({ listId: null })];

describe('the Focus list', () => {
  it.each([
    [null, filed, 'all'],
    ['all', filed, 'all'],
    ['stocks', filed, 'stocks'],
    ['old', filed, 'all'],
    ['gone', filed, 'all'],
    ['unfiled', filed, 'all'],
    ['unfiled', withUnfiled, 'unfiled'],
  ])('stored %j gives %s', (stored, tracks, shown) => {
    expect(focusListOf(stored, lists, tracks)).toBe(shown);
  });

  it('offers all tracks, the unarchived lists and Unfiled only while a track has no list', () => {
    expect(focusListChoices(lists, filed).map((choice) => choice.name)).toEqual(['All tracks', 'Stocks']);
    expect(focusListChoices(lists, withUnfiled).map((choice) => choice.id)).toEqual(['all', 'stocks', 'unfiled']);
    expect([focusListName('all', lists), focusListName('unfiled', lists), focusListName('stocks', lists), focusListName('x', lists)]).toEqual([
      'All tracks',
      'Unfiled',
      'Stocks',
      'List',
    ]);
  });

  it('takes the tracks and platforms of the list', () => {
    const map = { stocks: ['p3', 'p1', 'missing'] };
    expect(focusTracks(withUnfiled, 'all')).toHaveLength(3);
    expect(focusTracks(withUnfiled, 'unfiled')).toEqual([withUnfiled[2]]);
    expect(focusTracks(withUnfiled, 'stocks')).toEqual([withUnfiled[0]]);
    expect(focusListPlatforms('all', platforms, map).map((entry) => entry.id)).toEqual(['p1', 'p2', 'p3']);
    expect(focusListPlatforms('stocks', platforms, map).map((entry) => entry.id)).toEqual(['p3', 'p1']);
    expect(focusListPlatforms('unfiled', platforms, map)).toEqual([]);
    expect(focusListPlatforms('old', platforms, map)).toEqual([]);
  });
});

describe('the platforms chosen in Focus', () => {
  it.each([
    [null, {}],
    ['', {}],
    ['not json', {}],
    ['[1,2]', {}],
    ['"text"', {}],
    ['{"stocks":["p1",2,"p3"],"bad":"p1"}', { stocks: ['p1', 'p3'] }],
  ])('reads %j', (text, choices) => {
    expect(readFocusChoices(text)).toEqual(choices);
  });

  it('keeps the list’s order and ignores ids the list does not have', () => {
    expect(chosenPlatforms(platforms, ['p3', 'gone', 'p1']).map((entry) => entry.id)).toEqual(['p1', 'p3']);
    expect(togglePlatform(platforms, ['p3'], 'p1')).toEqual(['p1', 'p3']);
    expect(togglePlatform(platforms, ['p1', 'p3'], 'p1')).toEqual(['p3']);
    expect(togglePlatform(platforms, ['gone'], 'p2')).toEqual(['p2']);
    expect(togglePlatform(platforms, undefined, 'p2')).toEqual(['p2']);
  });
});

describe('the Focus messages', () => {
  const state = { listName: 'Unfiled', listPlatforms: 0, chosen: 0, rows: 0, narrowed: false };
  it.each([
    [state, 'Unfiled has no platforms. Pick another list above, or add platforms to it in the catalog.'],
    [{ ...state, listName: 'Stocks', listPlatforms: 2 }, 'Which platforms are you uploading to?'],
    [{ ...state, listName: 'Stocks', listPlatforms: 2, chosen: 1 }, 'No tracks in Stocks yet.'],
    [{ ...state, listName: 'Stocks', listPlatforms: 2, chosen: 1, narrowed: true }, 'No tracks match the search or filters.'],
  ])('%j', (given, title) => {
    expect(focusMessage(given)?.title).toBe(title);
  });

  it('shows rows once some match', () => {
    expect(focusMessage({ ...state, listPlatforms: 2, chosen: 1, rows: 3 })).toBeNull();
  });
});
