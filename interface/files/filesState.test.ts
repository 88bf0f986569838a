import { describe, expect, it, vi } from 'vitest';
import type { PlaceIndexOut, VolumeOut } from '../scan/records';
import { notifyDisksChanged, onDisksChanged } from './disksChanged';
import { isReadCut, readCutMessage, ReadCut } from './hostFiles';
import { countMovedTracks } from './movedTracks';
import { dropPlaceIndex, onPlaceIndexesChanged, placeIndexes, storePlaceIndexes } from './placeIndexes';
import { volumesChangeScope } from './volumesChangeScope';

const volume = (root: string, uuid: string | null): VolumeOut => ({ root, uuid, name: root.split('/').pop() ?? '' });
const SYSTEM = volume('/', 'sys');
const WORK = volume('/media/u/Work', 'W');
const TRACKS = volume('/media/u/Tracks', 'T');
const IMAGE = volume('/media/u/Installer', 'I');

describe('what a change of volumes calls for', () => {
  const places = [{ path: '/media/u/Work/Music', volumeUuid: 'W' }, { path: '/home/u/Music', volumeUuid: null }];
  const trackPaths = ['/media/u/Tracks/Night Drive', '/home/u/Music/Moon Song'];
  it.each([
    ['a music folder’s drive unplugged', [SYSTEM, WORK, TRACKS], [SYSTEM, TRACKS], 'full'],
    ['a music folder’s drive plugged in', [SYSTEM], [SYSTEM, WORK], 'full'],
    ['the drive of a music folder known by path only', [SYSTEM, volume('/media/u/Work', null)], [SYSTEM], 'full'],
    ['a drive holding only track folders unplugged', [SYSTEM, WORK, TRACKS], [SYSTEM, WORK], 'light'],
    ['a disk image holding nothing of the catalogue', [SYSTEM, WORK], [SYSTEM, WORK, IMAGE], null],
    ['the system disk answered anew', [SYSTEM], [volume('/', 'other')], null],
    ['nothing changed', [SYSTEM, WORK], [SYSTEM, WORK], null],
    ['a drive remounted under another root', [SYSTEM, WORK], [SYSTEM, volume('/media/u/Work1', 'W')], 'full'],
  ])('%s: %s', (_case, before, after, scope) => {
    expect(volumesChangeScope(before, after, places, trackPaths)).toBe(scope);
  });
});

describe('the place index cache', () => {
  const index = (root: string): PlaceIndexOut => ({ root, audio: [], projects: [], archives: [] });

  it('stores by root, drops roots not kept, and tells its subscribers of every change', () => {
    const heard = vi.fn();
    const stop = onPlaceIndexesChanged(heard);
    storePlaceIndexes([index('/a'), index('/b')]);
    storePlaceIndexes([index('/c')], ['/b', '/c']);
    expect([...placeIndexes().keys()]).toEqual(['/b', '/c']);
    storePlaceIndexes([], ['/b', '/c']);
    expect(heard).toHaveBeenCalledTimes(2);
    dropPlaceIndex('/nothing');
    expect(heard).toHaveBeenCalledTimes(3);
    stop();
    dropPlaceIndex('/b');
    expect(heard).toHaveBeenCalledTimes(3);
    expect([...placeIndexes().keys()]).toEqual(['/c']);
  });
});

describe('the disks-changed notification', () => {
  it('calls every subscriber even when one throws', () => {
    const calls: string[] = [];
    const stops = [
      onDisksChanged(() => calls.push('first')),
      onDisksChanged(() => {
        throw new Error('broken zone');
      }),
      onDisksChanged(() => calls.push('third')),
    ];
    notifyDisksChanged();
    expect(calls).toEqual(['first', 'third']);
    for (const stop of stops) stop();
    notifyDisksChanged();
    expect(calls).toHaveLength(2);
  });
});

describe('an index that stopped part way', () => {
  it.each([
    ['/media/u/Work/Music', 'Music'],
    ['/media/u/Work/Music///', 'Music'],
    ['C:\\Music\\', 'Music'],
    ['/', '/'],
  ])('of %j names %j', (root, name) => {
    const cut = new ReadCut(root, { root, audio: [], projects: [], archives: [], incomplete: root });
    expect(cut.name).toBe('ReadCut');
    expect(isReadCut(cut)).toBe(true);
    expect(readCutMessage(cut)).toBe(`Couldn’t finish reading “${name}”. Connect the drive and try again.`);
  });

  it('is told from other errors', () => {
    expect(isReadCut(new Error('x'))).toBe(false);
    expect(readCutMessage(new Error('x'))).toBeNull();
  });
});

describe('moved tracks', () => {
  it('are those whose files state is moved', () => {
    expect(countMovedTracks([{ filesState: 'moved' }, { filesState: 'offline' }, { filesState: null }, { filesState: 'moved' }])).toBe(2);
  });
});
