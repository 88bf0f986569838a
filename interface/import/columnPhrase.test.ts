import { describe, expect, it } from 'vitest';
import { columnPhrase, shortHeader } from './columnPhrase';
import type { ImportTarget, MapContext } from './targets';

const context: MapContext = {
  platforms: [{ id: 'p5', name: 'Pond5', code: 'P5' }],
  vocabLists: [{ id: 'genre', name: 'Genre' }],
  textFields: [{ id: 'f1', name: 'Lyrics' }],
  checks: [{ id: 'c1', name: 'Mastered' }],
};

describe('columnPhrase', () => {
  it.each<[ImportTarget, string, boolean, string | undefined, [string, string, string]]>([
    [{ kind: 'skip' }, 'Notes', false, undefined, ['Skipped', '', '']],
    [{ kind: 'skip' }, 'Notes', true, undefined, ['Skipped. It’s empty', '', '']],
    [{ kind: 'skip' }, 'Playlist', false, 'disco-list', ['Skipped. It names the list', '', '']],
    [{ kind: 'skip' }, 'Artist', false, 'one-name', ['Skipped. One name on every track', '', '']],
    [{ kind: 'track', key: 'bpm' }, 'Tempo', false, undefined, ['becomes', 'BPM', '']],
    [{ kind: 'vocab', listId: 'genre' }, 'Style', false, undefined, ['becomes the', 'Genre', 'list']],
    [{ kind: 'newVocab', name: 'Colours' }, 'Colours', false, undefined, ['becomes a', 'new list', '']],
    [{ kind: 'newVocab', name: 'Colours' }, 'Palette', false, undefined, ['becomes a new list,', 'Colours', '']],
    [{ kind: 'field', fieldId: 'f1' }, 'Text', false, undefined, ['becomes', 'Lyrics', '']],
    [{ kind: 'newField', name: 'Plays' }, 'plays', false, undefined, ['becomes a', 'new text field', '']],
    [{ kind: 'newField', name: 'DISCO ID' }, 'Track ID', false, undefined, ['becomes a new text field,', 'DISCO ID', '']],
    [{ kind: 'check', checkId: 'c1' }, 'Mastered?', false, undefined, ['becomes a', 'tick box', '']],
    [{ kind: 'check', checkId: 'c1' }, 'Done', false, undefined, ['becomes the', 'Mastered', 'tick box']],
    [{ kind: 'newCheck', name: 'Mixed?' }, 'Mixed?', false, undefined, ['becomes a', 'new tick box', '']],
    [{ kind: 'platform', name: 'Pond5', platformId: 'p5' }, 'Pond5', false, undefined, ['becomes a', 'platform', '']],
    [{ kind: 'platform', name: 'Pond5', platformId: 'p5' }, 'P 5', false, undefined, ['becomes the', 'Pond5', 'platform']],
    [{ kind: 'platform', name: 'MySite', platformId: null }, 'MySite', false, undefined, ['becomes a', 'new platform', '']],
    [{ kind: 'platform', name: 'Uppbeat', platformId: null }, 'UB', false, undefined, ['becomes a new platform,', 'Uppbeat', '']],
    [{ kind: 'alias', name: 'Pond5', platformId: 'p5' }, 'Pond5 title', false, undefined, ['becomes the', 'name on Pond5', '']],
    [{ kind: 'alias', name: 'Pond5', platformId: 'p5', also: [{ name: 'Artlist', platformId: null }] }, 'Names', false, undefined, ['becomes the', 'name on 2 platforms', '']],
    [{ kind: 'platformList', assumed: 'uploaded' }, 'Where', false, undefined, ['becomes a', 'platform per word', '']],
  ])('%j under %s', (target, header, empty, note, [lead, bold, tail]) => {
    expect(columnPhrase(target, header, context, empty, note as never)).toEqual({ lead, bold, tail });
  });
});

describe('shortHeader', () => {
  it.each([
    ['Title', 0, 'Title'],
    ['  ', 2, 'Column 3'],
    ['Where the track was uploaded, and when exactly', 0, 'Where the track was uploaded…'],
    ['Supercalifragilisticexpialidocious-and-more', 0, 'Supercalifragilisticexpialidocio…'],
    ['Notes, remarks and comments: everything', 0, 'Notes, remarks and comments…'],
  ])('%j -> %j', (header, index, shown) => {
    expect(shortHeader(header, index)).toBe(shown);
  });
});
