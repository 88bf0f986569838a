import { describe, expect, it } from 'vitest';
import { applyFolderMoves, folderMoveCount, recordFolderMove } from './placesMoveLog';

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
