import { describe, expect, it } from 'vitest';
import { findTrackFiles } from './findTrackFiles';
import { matchFilesToTracks } from './matchFiles';
import type { FinderTrack } from './records';
import { dropDuplicateRenders } from './renders';
import { placeIndex } from './testing/placeIndex';

function track(id: string, title: string, extra: Partial<FinderTrack> = {}): FinderTrack {
  return { id, title, names: [title], catalogNo: null, year: null, ...extra };
}

const names = (files: { path: string }[]) => files.map((file) => file.path.slice(file.path.lastIndexOf('/') + 1));

describe('files to tracks by name', () => {
  it('gives a file to the longer name', () => {
    const tracks = [track('a', 'Night Drive'), track('b', 'Night Drive Remix')];
    const { byTrack, ties } = matchFilesToTracks(['/m/Night Drive Remix 30s.wav', '/m/Night Drive 30s.wav'], tracks);
    expect(Object.fromEntries(byTrack)).toEqual({ b: ['/m/Night Drive Remix 30s.wav'], a: ['/m/Night Drive 30s.wav'] });
    expect(ties.size).toBe(0);
  });

  it.each([
    [{ year: 2023 }, ['a']],
    [{ catalogNo: '142' }, ['a']],
    [{}, ['a', 'b']],
  ])('settles two tracks named alike by the path when one fits (%j)', (fits, owners) => {
    const tracks = [track('a', 'Sunrise', fits), track('b', 'Sunrise', { year: 2019 })];
    const { byTrack, ties } = matchFilesToTracks(['/m/2023/0142 Sunrise/Sunrise.wav'], tracks);
    expect([...byTrack.keys()].sort()).toEqual(owners);
    if (owners.length === 2) expect(ties.get('a')).toEqual({ name: 'Sunrise', past: false, otherTitle: 'Sunrise' });
    else expect(ties.size).toBe(0);
  });

  it('settles each of the same names in a row by its own path', () => {
    const tracks = [track('a', 'Sunrise', { year: 2023 }), track('b', 'Sunrise', { year: 2019 })];
    const { byTrack, ties } = matchFilesToTracks(['/m/2019/Sunrise.wav', '/m/2023/Sunrise.wav', '/m/Sunrise.mp3'], tracks);
    expect(Object.fromEntries(byTrack)).toEqual({ a: ['/m/2023/Sunrise.wav', '/m/Sunrise.mp3'], b: ['/m/2019/Sunrise.wav', '/m/Sunrise.mp3'] });
    expect(ties.get('a')).toEqual({ name: 'Sunrise', past: false, otherTitle: 'Sunrise' });
  });

  it('notes a past name and finds marketplace-style names by their title', () => {
    const tracks = [track('a', 'Moon Song', { names: ['Moon Song', 'Night Drive'] }), track('b', 'Night Drive')];
    const { byTrack, ties } = matchFilesToTracks(['/m/author_night-drive_main-01_full.wav'], tracks);
    expect([...byTrack.keys()].sort()).toEqual(['a', 'b']);
    expect(ties.get('a')).toEqual({ name: 'night drive', past: true, otherTitle: 'Night Drive' });
  });
});

describe('repeated renders', () => {
  const files = (...paths: string[]) => paths.map((path, i) => ({ path: `/m/${path}`, size: 1, mtime: 100 + i }));

  it.each([
    [['Night Drive.wav', 'Night Drive_2.wav'], ['Night Drive_2.wav']],
    [['Night Drive.wav', 'Night Drive 30s.wav'], ['Night Drive.wav', 'Night Drive 30s.wav']],
    [['Night Drive.mp3', 'Night Drive.wav'], ['Night Drive.wav']],
    [['Night Drive 30s.wav', 'Night Drive 30s Master.wav', 'Night Drive Loop.wav'], ['Night Drive 30s Master.wav', 'Night Drive Loop.wav']],
    [['Night Drive.wav'], ['Night Drive.wav']],
  ])('of %j keeps %j', (paths, kept) => {
    expect(names(dropDuplicateRenders(files(...paths), ['Night Drive']))).toEqual(kept);
  });
});

describe('the track file finder', () => {
  it('gives a file of the longer name to that track only', () => {
    const index = placeIndex('/m', ['Night Drive/Night Drive.wav', 'Night Drive Remix/Night Drive Remix 30s.wav', 'Night Drive Remix/Night Drive Remix.wav']);
    const found = findTrackFiles([index], [track('a', 'Night Drive'), track('b', 'Night Drive Remix')]);
    expect(names(found.get('a')!.versions)).toEqual(['Night Drive.wav']);
    expect(names(found.get('b')!.versions)).toEqual(['Night Drive Remix 30s.wav', 'Night Drive Remix.wav']);
    expect(found.get('b')!.versionsFolder).toBe('/m/Night Drive Remix');
  });

  it('leaves two tracks of one name unsure, naming the other', () => {
    const index = placeIndex('/m', ['2023/0142 Sunrise/Sunrise.wav', '2023/0142 Sunrise/Sunrise 30s.wav']);
    const found = findTrackFiles([index], [track('a', 'Sunrise Hills', { names: ['Sunrise Hills', 'Sunrise'] }), track('b', 'Sunrise')]);
    expect(found.get('b')).toMatchObject({ sure: false, why: [{ kind: 'sharedName', name: 'Sunrise', past: false, otherTitle: 'Sunrise Hills' }] });
    const fitting = findTrackFiles([index], [track('a', 'Sunrise', { year: 2023 }), track('b', 'Sunrise')]);
    expect([...fitting.keys()]).toEqual(['a']);
  });

  it('merges sibling folders of different cuts, and not two folders of main versions', () => {
    const merged = findTrackFiles([placeIndex('/m', ['Night Drive/Night Drive Full/Night Drive.wav', 'Night Drive/Night Drive Shorts/Night Drive 30s.wav'])], [track('a', 'Night Drive')]);
    expect(merged.get('a')!.versionsFolder).toBe('/m/Night Drive');
    expect(names(merged.get('a')!.versions).sort()).toEqual(['Night Drive 30s.wav', 'Night Drive.wav']);
    const apart = findTrackFiles([placeIndex('/m', ['Night Drive/Night Drive A/Night Drive.wav', 'Night Drive/Night Drive B/Night Drive.wav'])], [track('a', 'Night Drive')]);
    expect(apart.get('a')!.versions).toHaveLength(1);
  });

  it('is never sure of short names unless the path names them and all files point at one folder', () => {
    const tooShort = findTrackFiles([placeIndex('/m', ['Sky/Sky.wav', 'Sky/Sky 30s.wav'])], [track('a', 'Sky')]);
    expect(tooShort.size).toBe(0);
    const short = findTrackFiles([placeIndex('/m', ['Storm/Storm.wav', 'Storm/Storm 30s.wav'])], [track('a', 'Storm')]);
    expect(short.get('a')).toMatchObject({ sure: true, versionsFolder: '/m/Storm' });
    const scattered = findTrackFiles([placeIndex('/m', ['Storm/Storm.wav', 'Other/Storm 30s.wav'])], [track('a', 'Storm')]);
    expect(scattered.get('a')).toMatchObject({ sure: false, why: [{ kind: 'short' }] });
    expect(scattered.get('a')!.alternatives).toHaveLength(1);
  });

  it('finds one result for a track folder copied to two drives, naming the other place', () => {
    const files = ['Night Drive/Night Drive.wav', 'Night Drive/Night Drive 30s.wav'];
    const found = findTrackFiles([placeIndex('/media/me/B/Music', files), placeIndex('/media/me/A', files)], [track('a', 'Night Drive')]);
    expect(found.get('a')).toMatchObject({ versionsFolder: '/media/me/A/Night Drive', sure: false, why: [{ kind: 'twoPlaces', folder: '/media/me/B/Music/Night Drive' }] });
    expect(found.get('a')!.alternatives!.map((other) => other.versionsFolder)).toEqual(['/media/me/B/Music/Night Drive']);
  });

  it('gathers the project, stems and masters of a track folder', () => {
    const index = placeIndex('/m', [
      'Night Drive/Night Drive.als',
      'Night Drive/Backup/Night Drive [2024-01-01 101010].als',
      'Night Drive/Renders/Night Drive.wav',
      'Night Drive/Renders/Night Drive 30s.wav',
      'Night Drive/Stems/Kick.wav',
      'Night Drive/Stems/Bass.wav',
      'Night Drive/Pond5/Night Drive_preview.wav',
      'Night Drive/Night Drive Stems.zip',
    ]);
    const found = findTrackFiles([index], [track('a', 'Night Drive')]).get('a')!;
    expect(found).toMatchObject({
      versionsFolder: '/m/Night Drive/Renders',
      projectFile: '/m/Night Drive/Night Drive.als',
      projectFolder: '/m/Night Drive',
      stemsFolder: '/m/Night Drive/Stems',
      sure: true,
    });
    expect(names(found.versions)).toEqual(['Night Drive 30s.wav', 'Night Drive.wav']);
    expect(names(found.stems)).toEqual(['Bass.wav', 'Kick.wav']);
    expect(names(found.masters)).toEqual(['Night Drive Stems.zip', 'Night Drive_preview.wav']);
  });

  it('takes as masters the audio under a destination folder and the archives outside backups', () => {
    const index = placeIndex('/m', [
      'Night Drive/Night Drive.wav',
      'Night Drive/Night Drive.als',
      'Night Drive/Pond5/Previews/Night Drive_preview.wav',
      'Night Drive/Pond5/Upload.zip',
      'Night Drive/Backup/Night Drive.zip',
      'Night Drive/Other/Notes.zip',
      'Night Drive/Other/Take.wav',
    ]);
    const found = findTrackFiles([index], [track('a', 'Night Drive')]).get('a')!;
    expect(names(found.versions)).toEqual(['Night Drive.wav']);
    expect(names(found.masters)).toEqual(['Night Drive_preview.wav', 'Upload.zip']);
  });

  it('gives each track of one folder the stems folder named for it', () => {
    const index = placeIndex('/m', [
      'Album/Night Drive/Night Drive.wav',
      'Album/Night Drive/Stems/Kick.wav',
      'Album/Moon Song/Moon Song.wav',
      'Album/Moon Song Stems/Bass.wav',
      'Album/Sunset/Sunset.wav',
      'Album/Stems Sunset/Pad.wav',
      'Album/Stems Old Road/Lead.wav',
    ]);
    const tracks = [track('a', 'Night Drive'), track('b', 'Moon Song'), track('c', 'Sunset Road', { names: ['Sunset Road', 'Sunset'] })];
    const found = findTrackFiles([index], tracks);
    expect(Object.fromEntries([...found].map(([id, files]) => [id, [files.versionsFolder, files.stemsFolder, names(files.stems)]]))).toEqual({
      a: ['/m/Album/Night Drive', '/m/Album/Night Drive/Stems', ['Kick.wav']],
      b: ['/m/Album/Moon Song', '/m/Album/Moon Song Stems', ['Bass.wav']],
      c: ['/m/Album/Sunset', '/m/Album/Stems Sunset', ['Pad.wav']],
    });
  });
});
