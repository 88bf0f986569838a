import { describe, expect, it } from 'vitest';
import { hueColor, hueGradient, hueOf, isHueColor, listColorOf, neutralColor } from './listColours';
import { findKnownPlatform, groupDisplayName, platformCatalog } from './platformPresets';
import { platformCodeFromName } from './platformCode';
import { trackBriefLookup, trackBriefText } from './trackBrief';

describe('platform presets', () => {
  it('holds 27 presets with unique codes', () => {
    const platforms = platformCatalog.flatMap((group) => group.platforms);
    expect(platforms).toHaveLength(27);
    expect(new Set(platforms.map((platform) => platform.code)).size).toBe(27);
  });

  it.each([
    ['  music vine ', { name: 'Music Vine', code: 'MV', group: 'Stock marketplaces' }],
    ['BANDCAMP', { name: 'Bandcamp', code: 'BC', group: 'Distribution & rights' }],
    ['Music', null],
    ['', null],
  ])('finds "%s"', (name, found) => {
    expect(findKnownPlatform(name)).toEqual(found);
  });

  it('makes codes of unknown names the way the presets read', () => {
    expect(platformCodeFromName('Pixabay')).toBe('PIX');
    expect(findKnownPlatform('Pixabay')?.code).toBe('PXB');
  });

  it.each([
    ['Platforms', 'Platforms'],
    ['Free & discovery', 'Free & discovery'],
    ['My sites', 'My sites'],
  ])('shows the group %s as %s', (name, shown) => {
    expect(groupDisplayName(name)).toBe(shown);
  });
});

describe('list colours', () => {
  const lists = [
    { id: 'a', color: null },
    { id: 'b', color: '#123456' },
    ...Array.from({ length: 8 }, (_, at) => ({ id: `n${at}`, color: null })),
  ];

  it.each([
    ['a', '#3987e5'],
    ['b', '#123456'],
    ['n0', '#c98500'],
    ['n5', '#d95926'],
    ['n6', neutralColor],
    ['unknown', neutralColor],
    ['', neutralColor],
    [null, neutralColor],
  ])('list %s shows %s', (id, colour) => {
    expect(listColorOf(lists)(id)).toBe(colour);
  });

  it.each([
    [210.4, 'oklch(0.65 0.15 210)'],
    [359.6, 'oklch(0.65 0.15 360)'],
  ])('hue %d is stored as %s and read back', (hue, text) => {
    expect(hueColor(hue)).toBe(text);
    expect(isHueColor(text)).toBe(true);
    expect(hueOf(text)).toBe(Math.round(hue));
  });

  it.each(['#3987e5', 'oklch(0.65 0.15 blue)', '', 'rgb(1 2 3)'])('reads no hue from %j', (text) => {
    expect(hueOf(text)).toBe(210);
  });

  it('paints the strip every 20 degrees', () => {
    expect(hueGradient.startsWith('linear-gradient(to right, oklch(0.65 0.15 0) 0%, oklch(0.65 0.15 20) 5.56%')).toBe(true);
    expect(hueGradient.endsWith('oklch(0.65 0.15 360) 100%)')).toBe(true);
  });
});

describe('track brief', () => {
  const tracks = [
    { id: 't1', title: 'Rain', listId: 'l1', catalogNo: ' PQ12 ', year: 2024, stage: 'in_progress' },
    { id: 't2', title: 'Dust', listId: null, catalogNo: '  ', year: null, stage: 'catalog' },
    { id: 't3', title: 'Gone', listId: 'missing', catalogNo: null, year: 2020, stage: 'catalog' },
  ];
  const lookup = trackBriefLookup(tracks, [{ id: 'l1', name: 'Songs', color: null }]);

  it.each([
    ['t1', { listName: 'Songs', listColor: '#3987e5', catalogNo: 'PQ12', year: 2024, inProgress: true }, 'Songs · #PQ12 · 2024 · in progress'],
    ['t2', { listName: 'Unfiled', listColor: null, catalogNo: null, year: null, inProgress: false }, 'Unfiled'],
    ['t3', { listName: 'Unfiled', listColor: null, catalogNo: null, year: 2020, inProgress: false }, 'Unfiled · 2020'],
  ])('%s', (id, brief, text) => {
    const found = lookup(id);
    expect(found).toMatchObject(brief);
    expect(trackBriefText(found!)).toBe(text);
  });

  it('knows no brief of an unknown track', () => {
    expect(lookup('nope')).toBeNull();
  });
});
