import { describe, expect, it } from 'vitest';
import { platformCatalog } from '../fields/platformPresets';
import { inWritingOrder, ownPlatformOffer, shownGroups } from './setupPlatforms';

const own = [{ name: 'My Label Shop', code: 'MLS', group: 'Stock marketplaces' }];

describe('the listed platforms', () => {
  it('filter by any part of the name, in any case, and hide empty groups', () => {
    const groups = shownGroups('POND', []);
    expect(groups.map((group) => group.platforms.map((platform) => platform.name))).toEqual([['Pond5']]);
  });

  it('put own platforms first in the first group', () => {
    const [first] = shownGroups('', own);
    expect(first.name).toBe(platformCatalog[0].name);
    expect(first.platforms[0]).toEqual(own[0]);
  });
});

describe('the own-platform row', () => {
  it.each([
    ['x', null],
    ['  pond5 ', null],
    ['my label shop', null],
    ['Night Owl Music Co Ltd', { name: 'Night Owl Music Co Ltd', code: 'NOMC', group: 'Stock marketplaces' }],
    ['beatsy', { name: 'beatsy', code: 'BEA', group: 'Stock marketplaces' }],
  ])('for “%s” offers %j', (search, offer) => {
    expect(ownPlatformOffer(search, own)).toEqual(offer);
  });
});

describe('the writing order', () => {
  it('follows the presets, own platforms last in the order added', () => {
    const ticked = [
      { name: 'Zed', code: 'ZED', group: 'Stock marketplaces' },
      { name: 'Pond5', code: 'P5', group: 'Stock marketplaces' },
      { name: 'Alpha', code: 'ALP', group: 'Stock marketplaces' },
      { name: 'Envato / AudioJungle', code: 'ENV', group: 'Stock marketplaces' },
    ];
    expect(inWritingOrder(ticked).map((platform) => platform.name)).toEqual(['Envato / AudioJungle', 'Pond5', 'Zed', 'Alpha']);
  });
});
