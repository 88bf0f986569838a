import { describe, expect, it } from 'vitest';
import { applyFolderMoves, folderMoveCount, recordFolderMove } from './placesMoveLog';
import { baseName, fileStem, isPathWithin, movedPath, relativeToRoot } from './trackFilesPaths';

describe('paths within a folder', () => {
  it.each([
    ['/a/b', '/a/b', true],
    ['/a/b/c.wav', '/a/b', true],
    ['/a/bc', '/a/b', false],
    ['/a/bc/x.wav', '/a/b', false],
    ['/a/b/c', '/a/b/', true],
    ['/anything', '/', true],
    ['C:\\Music\\Song\\a.wav', 'C:/Music/Song', true],
    ['/Musik/Cafe\u0301/a.wav', '/Musik/Caf\u00e9', true],
    ['/a', '', false],
  ])('%j within %j: %s', (path, folder, within) => {
    expect(isPathWithin(path, folder)).toBe(within);
  });

  it.each([
    ['/a/b/c.wav', '/a/b', '/c.wav'],
    ['/a/b', '/a/b', ''],
    ['/a/b/c.wav', '/a/b/', 'c.wav'],
    ['C:\\M\\x.wav', 'C:/M', '\\x.wav'],
  ])('%j relative to %j is %j', (path, root, rest) => {
    expect(relativeToRoot(path, root)).toBe(rest);
  });

  it('puts a path at the same place under the new folder', () => {
    expect(movedPath('/a/b/Song/mix.wav', '/a/b', '/x/y')).toBe('/x/y/Song/mix.wav');
    expect(movedPath('/a/b', '/a/b', '/x/y')).toBe('/x/y');
    expect(movedPath('/a/b/c.wav', '/a/b/', '/x/')).toBe('/x/c.wav');
  });

  it('names files', () => {
    expect(baseName('/a/b/Night Drive.v2.wav')).toBe('Night Drive.v2.wav');
    expect(baseName('C:\\M\\kick.wav')).toBe('kick.wav');
    expect(fileStem('/a/b/Night Drive.v2.wav')).toBe('Night Drive.v2');
    expect(fileStem('/a/b/README')).toBe('README');
  });
});

describe('the folder-move log', () => {
  it('rewrites paths by prefix plus "/" from a position on, in order, ignoring non-moves', () => {
    const before = folderMoveCount();
    recordFolderMove('/Music/A', '/Music/A');
    expect(folderMoveCount()).toBe(before);
    recordFolderMove('/Music/A', '/media/me/X/A');
    recordFolderMove('/media/me/X', '/media/me/Y');
    expect(applyFolderMoves('/Music/A/Song/mix.wav', before)).toBe('/media/me/Y/A/Song/mix.wav');
    expect(applyFolderMoves('/Music/A', before)).toBe('/media/me/Y/A');
    expect(applyFolderMoves('/Music/AB/mix.wav', before)).toBe('/Music/AB/mix.wav');
    expect(applyFolderMoves('/Music/A/Song/mix.wav', before + 1)).toBe('/Music/A/Song/mix.wav');
    expect(applyFolderMoves('/media/me/X/A/1.wav', before + 1)).toBe('/media/me/Y/A/1.wav');
    expect(applyFolderMoves('/Music/A/Song/mix.wav', folderMoveCount())).toBe('/Music/A/Song/mix.wav');
  });
});
