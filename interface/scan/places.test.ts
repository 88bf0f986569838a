import { describe, expect, it } from 'vitest';
import { checkGroupLabel, countLabel } from './labels';
import { ancestorDir, baseName, fileStem, foldersBetween, isPathWithin, movedPath, parentDir, pathDepth, relativeToRoot, samePath, trackRootFolder } from './paths';
import { isPlatformFolder, setPlatformFolderWords, underPlatformFolder } from './platformFolders';

describe('paths', () => {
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
    ['/Caf\u00e9/x.wav', '/Cafe\u0301', '/x.wav'],
  ])('%j relative to %j is %j', (path, root, rest) => {
    expect(relativeToRoot(path, root)).toBe(rest);
  });

  it('puts a path at the same place under the new folder', () => {
    expect(movedPath('/a/b/Song/mix.wav', '/a/b', '/x/y')).toBe('/x/y/Song/mix.wav');
    expect(movedPath('/a/b', '/a/b', '/x/y')).toBe('/x/y');
    expect(movedPath('/a/b/c.wav', '/a/b/', '/x/')).toBe('/x/c.wav');
  });

  it.each([
    ['/m/Song/a.wav', '/m/Song'],
    ['/a', '/'],
    ['C:\\Music', 'C:\\'],
    ['C:\\Music\\x', 'C:\\Music'],
    ['a.wav', ''],
    ['\\\\server\\share', '\\\\server'],
    ['C:/Music\\Song/x\\a.wav', 'C:/Music\\Song/x'],
    ['C:\\Music/Song\\a.wav', 'C:\\Music/Song'],
    ['D:\\Music\\Song/a.wav', 'D:\\Music\\Song'],
  ])('the parent of %j is %j', (path, parent) => {
    expect(parentDir(path)).toBe(parent);
  });

  it('reads names, stems, depths and ancestors', () => {
    expect([baseName('/a/b/Night Drive.v2.wav'), fileStem('/a/b/README')]).toEqual(['Night Drive.v2.wav', 'README']);
    expect([baseName('/m\\x/a.wav'), baseName('C:/m/x\\a.wav'), fileStem('C:\\m/x\\a.b.wav')]).toEqual(['a.wav', 'a.wav', 'a.b']);
    expect([baseName('C:\\M\\a.b.wav'), fileStem('/m/a.b.wav'), fileStem('/m/noext'), pathDepth('/m//x/'), ancestorDir('/a/b/c/d', 2)]).toEqual([
      'a.b.wav', 'a.b', 'noext', 2, '/a/b',
    ]);
    expect([samePath('C:\\x', 'C:/x'), samePath('/Caf\u00e9', '/Cafe\u0301'), samePath('/a', '/b')]).toEqual([true, true, false]);
  });

  // A dot in a folder, or a name of dots, is no extension of the file.
  it.each([
    ['/m/v1.2/README', 'README'],
    ['C:/m.x\\noext', 'noext'],
    ['/m/Mix.Final/a.b.c.wav', 'a.b.c'],
    ['/m/.hidden', ''],
    ['/m/x.', 'x'],
    ['x.wav', 'x'],
  ])('the stem of %j is %j', (path, stem) => {
    expect(fileStem(path)).toBe(stem);
  });

  it.each([
    ['/m/A/B/x.wav', '/m', ['A', 'B']],
    ['/m/x.wav', '/m/', []],
    ['/Caf\u00e9/A/x.wav', '/Cafe\u0301', ['A']],
    ['/n/A/x.wav', '/m', ['n', 'A']],
    ['/m/x.wav', '/m', []],
    ['/m/A//B/x.wav', '/m', ['A', 'B']],
    ['/m/A/B/', '/m', ['A']],
    ['/m/A/_', '/m', ['A']],
  ])('folders between %j and %j are %j', (path, root, folders) => {
    expect(foldersBetween(path, root)).toEqual(folders);
  });

  it.each([
    [{ projectFolder: '/home/me/Music/Song', folderPath: '/x' }, '/home/me/Music'],
    [{ folderPath: '/home/me/Song/Renders' }, '/home/me/Song'],
    [{ folderPath: '/Music/Song' }, '/Music/Song'],
    [{ folderPath: '/media/u/X/Song' }, '/media/u/X/Song'],
    [{ folderPath: '/media/u/X/Album/Song' }, '/media/u/X/Album'],
    [{ folderPath: '/run/media/u/X/Song' }, '/run/media/u/X/Song'],
    [{ folderPath: '/mnt/X/Song' }, '/mnt/X/Song'],
    [{ folderPath: null, projectFolder: null }, null],
  ])('a rescan of %j reads %j', (track, folder) => {
    expect(trackRootFolder(track)).toBe(folder);
  });
});

describe('platform folders', () => {
  it('knows the built-in destinations while the catalogue has none, and only the catalogue’s once it has some', () => {
    setPlatformFolderWords([]);
    expect(['Pond5', 'P5', 'AudioJungle', 'AJ', 'envato elements', 'Music Vine', 'Renders'].map(isPlatformFolder)).toEqual([
      true, true, true, true, true, true, false,
    ]);
    setPlatformFolderWords([
      { name: 'Shutterstock (music)', code: 'SS' },
      { name: 'Envato / Other + Stems', code: null },
      { name: 'X', code: null },
    ]);
    expect(['Shutterstock', 'Shutterstock Music', 'ss', 'Envato', 'elements', 'Other', 'Stems', 'X', 'Pond5', 'music'].map(isPlatformFolder)).toEqual([
      true, true, true, true, true, false, false, false, false, false,
    ]);
    expect([underPlatformFolder('/m/Song/Envato/a.wav', '/m'), underPlatformFolder('/m/Envato/Song/a.wav', '/m/Envato')]).toEqual([true, false]);
    setPlatformFolderWords([]);
  });
});

describe('texts', () => {
  it('counts with the plural word and heads the group that needs an answer', () => {
    expect([countLabel(1, 'track', 'tracks'), countLabel(2000, 'track', 'tracks')]).toEqual(['1 track', '2,000 tracks']);
    expect(checkGroupLabel()).toBe('Check');
  });
});
