import { describe, expect, it } from 'vitest';
import type { Platform } from '../store/catalog/catalogTypes';
import { releaseRecord } from '../store/testing/releaseRecord';
import { linkAddress, linkHost, moveInOrder, platformChips, releaseMatches, shownLink } from './releaseRows';

const release = releaseRecord;
const platform = (id: string, name: string): Platform => ({ id, name, code: null, sortOrder: 0, groupId: null, listId: null, hidden: false });

describe('the Releases view rows', () => {
  it.each([
    ['night', { title: 'Night Drive' }, true],
    ['0042', { title: 'X', upc: '1230042' }, true],
    ['  ', { title: 'X' }, true],
    ['day', { title: 'Night' }, false],
  ])('search %j', (query, more, found) => {
    expect(releaseMatches(release('r', more), query)).toBe(found);
  });

  it('chips by count then name, a vanished platform under "No platform", last', () => {
    const platforms = [platform('b', 'Bandcamp'), platform('a', 'Apple'), platform('s', 'Spotify')];
    const releases = [
      release('1', { releasedBy: 's' }),
      release('2', { releasedBy: 'b' }),
      release('3', { releasedBy: 'a' }),
      release('4', { releasedBy: 'gone' }),
      release('5', { releasedBy: 's' }),
    ];
    const chips = platformChips(releases, platforms, (id) => (id === 'b' ? 0 : 1), 'No platform');
    expect(chips.map((chip) => [chip.name, chip.count, chip.inNoList])).toEqual([
      ['Spotify', 2, false],
      ['Apple', 1, false],
      ['Bandcamp', 1, true],
      ['No platform', 1, false],
    ]);
  });

  it.each([
    ['https://www.example.com/album/1?x#y', 'example.com/album/1?x#y', 'example.com', 'https://www.example.com/album/1?x#y'],
    ['example.com/a', 'example.com/a', 'example.com', 'https://example.com/a'],
    ['http://shop.example.org#top', 'shop.example.org#top', 'shop.example.org', 'http://shop.example.org#top'],
  ])('link %s', (link, shown, host, address) => {
    expect([shownLink(link), linkHost(link), linkAddress(link)]).toEqual([shown, host, address]);
  });

  it.each([
    [0, 2, ['b', 'c', 'a']],
    [2, 0, ['c', 'a', 'b']],
    [1, 9, ['a', 'c', 'b']],
    [1, -1, ['b', 'a', 'c']],
  ])('moving %i to %i', (from, to, order) => {
    expect(moveInOrder(['a', 'b', 'c'], from, to)).toEqual(order);
  });
});
