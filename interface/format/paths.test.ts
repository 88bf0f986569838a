import { describe, expect, it } from 'vitest';
import { driveNameOf, mountRootOfPath, setDriveParents } from './drives';
import { lastSegment, shortenPath } from './paths';

describe('shortenPath', () => {
  it.each([
    ['/home/ann/Music/Track.wav', '/home/ann/Music/Track.wav'],
    ['/home/ann/Music/Albums/2024/Summer/Album/Track.wav', '/home/…/Album/Track.wav'],
    // Four segments: nothing between the first two and the last two to leave out.
    ['/a-very-long-folder-name/another-long-one/Track.wav', '/a-very-long-folder-name/another-long-one/Track.wav'],
    ['relative/folder/with/a/long/path/of/many/parts/Track.wav', 'relative/folder/…/parts/Track.wav'],
  ])('%s → %s', (path, short) => {
    expect(shortenPath(path)).toBe(short);
  });

  it('takes a limit', () => {
    expect(shortenPath('/home/ann/Music/Album/Track.wav', 10)).toBe('/home/…/Album/Track.wav');
  });
});

describe('lastSegment', () => {
  it.each([
    ['/home/ann/Track.wav', 'Track.wav'],
    ['/home/ann/Album/', 'Album'],
    ['/', '/'],
    ['', ''],
  ])('%s → %s', (path, segment) => {
    expect(lastSegment(path)).toBe(segment);
  });
});

describe('drives', () => {
  it.each([
    ['/media/ann/Sounds/Album/Track.wav', '/media/ann/Sounds', 'Sounds'],
    ['/run/media/ann/Back Up/Track.wav', '/run/media/ann/Back Up', 'Back Up'],
    ['/mnt/archive/2024', '/mnt/archive', 'archive'],
    ['/mnt/archive', '/mnt/archive', 'archive'],
    ['/media/ann', null, null],
    ['/mnt/', null, null],
    ['/home/ann/Music/Track.wav', null, null],
    ['/mediafiles/ann/x/y', null, null],
    ['/Volumes/Sounds/Track.wav', null, null],
  ])('%s is on %s (%s)', (path, root, name) => {
    expect(mountRootOfPath(path)).toBe(root);
    expect(driveNameOf(path)).toBe(name);
  });

  it.each([
    ['/tmp/t1/drives/Stage/Music/a.wav', '/tmp/t1/drives/Stage', 'Stage'],
    ['/tmp/t1/drives/Stage', '/tmp/t1/drives/Stage', 'Stage'],
    ['/tmp/t1/drives', null, null],
    ['/tmp/t1/drives/', null, null],
    ['/tmp/t1/drivesX/Stage', null, null],
    ['/media/ann/Sounds/a.wav', '/media/ann/Sounds', 'Sounds'],
  ])('with a drive parent the host names, %s is on %s (%s)', (path, root, name) => {
    setDriveParents(['/tmp/t1/drives/', 'relative/drives']);
    try {
      expect(mountRootOfPath(path)).toBe(root);
      expect(driveNameOf(path)).toBe(name);
    } finally {
      setDriveParents([]);
    }
  });
});
