import { describe, expect, it } from 'vitest';
import type { MusicFolder } from '../../store/files/places';
import { distinctLocationTrails, folderDisplayName, locationTrail } from './locationTrails';

const place = (path: string, volumeName: string | null = null, volumeRoot: string | null = null): MusicFolder => ({
  id: path, path, volumeUuid: null, volumeName, volumeRoot, addedAt: '', backupOf: null,
});
const studio = place('/media/u/STUDIO/Music', 'Studio SSD', '/media/u/STUDIO');
const home = place('/home/u/Music');

describe('locationTrail', () => {
  it.each([
    ['the music folder’s volume name first', '/media/u/STUDIO/Music/Songs/ND', [studio], false, 'Studio SSD › Music › Songs › ND'],
    ['a drive without a music folder by its mount name', '/run/media/u/Backup/Songs', [], false, 'Backup › Songs'],
    ['a path on the system disk as its segments', '/home/u/Music/ND', [home], false, 'home › u › Music › ND'],
    ['below the music folder', '/home/u/Music/Songs/ND', [home], true, 'Songs › ND'],
    ['the deepest music folder counts', '/home/u/Music/Songs/ND', [home, place('/home/u/Music/Songs')], true, 'ND'],
    ['a volume root the path is not on is passed over', '/mnt/Other/Music/ND', [place('/mnt/Other/Music', 'Studio', '/media/u/STUDIO')], false, 'Other › Music › ND'],
  ])('%s', (_, path, folders, below, expected) => {
    expect(locationTrail(path, folders, below)).toBe(expected);
  });
});

describe('folderDisplayName', () => {
  it.each([
    ['/a/_Mixes', 'Mixes'],
    ['/a/01 Drafts', '01 Drafts'],
    ['/a/Stems/', 'Stems'],
    ['/a/___', '___'],
  ])('%s', (path, expected) => {
    expect(folderDisplayName(path)).toBe(expected);
  });
});

describe('distinctLocationTrails', () => {
  it.each([
    ['one path stays whole', ['/home/u/Music/Songs/ND'], [home], ['Music › Songs › ND']],
    ['equal paths stay whole', ['/x/a/b', '/x/a/b'], [], ['x › a › b', 'x › a › b']],
    ['the shared start is cut', ['/home/u/Music/Songs/A/Mix', '/home/u/Music/Songs/B/Mix'], [home], ['A › Mix', 'B › Mix']],
    ['one segment stays even when one path holds the other', ['/x/a/b', '/x/a/b/c'], [], ['b', 'b › c']],
    ['the trails are cut where that leaves less', ['/media/u/STUDIO/Music/A', '/media/u/STUDIO/Music/B'], [studio], ['A', 'B']],
  ])('%s', (_, paths, folders, expected) => {
    expect(distinctLocationTrails(paths, folders)).toEqual(expected);
  });

  it('does not cut two paths into the same text', () => {
    // Two music folders of one name: their trails cut to "1" twice, so the raw paths are cut instead.
    const folders = [place('/a/Music'), place('/b/Music')];
    expect(distinctLocationTrails(['/a/Music/x/1', '/b/Music/x/1'], folders)).toEqual(['a › Music › x › 1', 'b › Music › x › 1']);
  });
});
