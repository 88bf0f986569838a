import { describe, expect, it } from 'vitest';
import type { TrackVersionRow } from '../../store/files/trackFiles';
import { entriesByDrive, fallbackPresence, inPlaceCount, missingEntries, pathsToTest, presenceFromAnswers, zonePaths } from './filePresence';
import { filesLayout, type FilesTrack } from './filesLayout';

const track = (fields: Partial<FilesTrack>): FilesTrack => ({ id: 't', title: 'Night Drive', folderPath: null, projectFile: null, projectFolder: null, stemsFolder: null, filesState: 'ok', ...fields });
let next = 0;
const row = (path: string, kind: TrackVersionRow['kind'] = 'version'): TrackVersionRow => ({
  id: `r${(next += 1)}`, label: null, duration: null, file: path.split('/').pop()!, kind, kindManual: false, path, size: null,
});

const onDrive = filesLayout(track({ folderPath: '/media/u/X/ND', projectFile: '/home/u/Projects/ND.als' }), [
  row('/media/u/X/ND/Night Drive.wav'),
  row('/media/u/X/ND/Night Drive 30s.wav'),
]);

describe('the Files zone’s presence', () => {
  it('tests the zone’s paths with the roots of the drives they lie on', () => {
    expect(zonePaths(onDrive)).toEqual(['/home/u/Projects', '/home/u/Projects/ND.als', '/media/u/X/ND']);
    expect(pathsToTest(zonePaths(onDrive))).toEqual(['/home/u/Projects', '/home/u/Projects/ND.als', '/media/u/X/ND', '/media/u/X']);
  });

  it.each([
    ['the drive unplugged', { '/media/u/X': false, '/media/u/X/ND': false }, {}, 'off', ['Versions:2:off'], '1 of 2'],
    ['the folder gone from a plugged drive', { '/media/u/X/ND': false }, {}, 'gone', ['Versions:2:gone'], '1 of 2'],
    ['the project in the cloud', { '/home/u/Projects/ND.als': false }, { '/home/u/Projects/ND.als': true }, 'here', [], 'All 2'],
    ['everything there', {}, {}, 'here', [], 'All 2'],
  ])('%s', (_name, exists: Record<string, boolean>, cloud: Record<string, boolean>, versions, entries, header) => {
    const presence = presenceFromAnswers(new Map(Object.entries(exists)), new Map(Object.entries(cloud)));
    expect(presence('/media/u/X/ND')).toBe(versions);
    const missing = missingEntries(onDrive, presence);
    expect(missing.map((entry) => `${entry.group}:${entry.count}:${entry.off ? 'off' : 'gone'}`)).toEqual(entries);
    const count = inPlaceCount(onDrive, missing)!;
    expect(count.here === count.total ? `All ${count.here}` : `${count.here} of ${count.total}`).toBe(header);
  });

  it('groups what lies on an unplugged drive under the drive’s name', () => {
    const presence = presenceFromAnswers(new Map([['/media/u/X', false], ['/media/u/X/ND', false]]), new Map());
    const drives = entriesByDrive(missingEntries(onDrive, presence), []);
    expect(drives.map(({ drive, entries }) => [drive, entries.map((entry) => entry.group)])).toEqual([['X', ['Versions']]]);
  });

  it('counts masters missing only when all are gone, and a moved track’s parts as gone until the host answers', () => {
    const layout = filesLayout(track({ folderPath: '/home/u/ND' }), [row('/home/u/ND/ND.wav'), row('/home/u/ND/Up/ND.mp3', 'master'), row('/home/u/ND/Up/ND 30.mp3', 'master')]);
    const oneGone = presenceFromAnswers(new Map([['/home/u/ND/Up/ND.mp3', false]]), new Map());
    expect(missingEntries(layout, oneGone)).toEqual([]);
    const allGone = presenceFromAnswers(new Map([['/home/u/ND/Up/ND.mp3', false], ['/home/u/ND/Up/ND 30.mp3', false]]), new Map());
    expect(missingEntries(layout, allGone).map((entry) => [entry.group, entry.count])).toEqual([['Upload masters', 2]]);
    expect(missingEntries(layout, fallbackPresence('moved')).map((entry) => entry.group)).toEqual(['Versions', 'Upload masters']);
    expect(inPlaceCount(layout, missingEntries(layout, fallbackPresence('moved')))).toBeNull();
    expect(missingEntries(layout, fallbackPresence('ok'))).toEqual([]);
  });
});
