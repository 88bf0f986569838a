import { describe, expect, it } from 'vitest';
import { isSameOrUnder, pathHasCatalogNo, trackFolderOf, trackFolderOverlaps } from './trackFolders';

describe('isSameOrUnder', () => {
  it.each([
    ['/m/Album', '/m/Album', true],
    ['/m/Album/Track.wav', '/m/Album', true],
    ['/m/Album/Track.wav', '/m/Album/', true],
    ['/m/Album 2/Track.wav', '/m/Album', false],
    ['/m/Albums', '/m/Album/', false],
    ['/m/Album', '/', true],
  ])('%s under %s: %s', (path, folder, under) => {
    expect(isSameOrUnder(path, folder)).toBe(under);
  });
});

describe('trackFolderOf', () => {
  it.each([
    [{ folderPath: '/v', projectFolder: '/p', stemsFolder: '/s', projectFile: '/f/a.als' }, '/v'],
    [{ folderPath: null, projectFolder: '/p', stemsFolder: '/s' }, '/p'],
    [{ folderPath: '', projectFolder: null, stemsFolder: '/s' }, '/s'],
    [{ projectFile: '/f/g/a.als' }, '/f/g'],
    [{}, null],
  ])('%j → %s', (track, folder) => {
    expect(trackFolderOf(track)).toBe(folder);
  });

  it('overlaps folders that hold it or that it holds', () => {
    const track = { folderPath: '/m/2024/Album' };
    expect(trackFolderOverlaps(track, ['/m'])).toBe(true);
    expect(trackFolderOverlaps(track, ['/m/2024/Album/Stems'])).toBe(true);
    expect(trackFolderOverlaps(track, ['/m/2023'])).toBe(false);
    expect(trackFolderOverlaps({}, ['/m'])).toBe(false);
  });
});

describe('pathHasCatalogNo', () => {
  it.each([
    ['/m/2024/PQ12. Night Drive', true],
    ['/m/2024/PQ12 Night Drive/x', true],
    ['/m/2024/PQ123 Night Drive', false],
    ['/m/2023/PQ12 Night Drive', false],
    ['/m/x2024/PQ12 Night Drive', false],
  ])('%s: %s', (path, has) => {
    expect(pathHasCatalogNo({ catalogNo: 'PQ12', year: 2024 }, path)).toBe(has);
  });

  it('needs both a number and a year', () => {
    expect(pathHasCatalogNo({ catalogNo: 'PQ12', year: null }, '/m/2024/PQ12 x')).toBe(false);
    expect(pathHasCatalogNo({ catalogNo: ' ', year: 2024 }, '/m/2024/ x')).toBe(false);
  });
});
