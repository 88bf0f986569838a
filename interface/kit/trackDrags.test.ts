import { describe, expect, it } from 'vitest';
import { carriedTracks, droppedText, ghostText, overText, pickedUpText, type DragNames, type DragSubject } from './trackDrags';

const names: DragNames = {
  trackTitle: (id) => ({ t1: 'Rain' })[id] ?? '',
  listName: (id) => ({ beats: 'Beats' })[id] ?? null,
};

describe('dragging tracks', () => {
  it.each([
    ['a ticked track carries the selection', 't2', ['t1', 't2', 't3'], ['t1', 't2', 't3']],
    ['a track outside it goes alone', 't9', ['t1', 't2'], ['t9']],
    ['with nothing ticked', 't1', [], ['t1']],
  ])('%s', (_case, track, selection, carried) => {
    expect(carriedTracks(track, selection)).toEqual(carried);
  });

  it.each<[DragSubject, string]>([
    [{ kind: 'tracks', ids: ['t1'] }, 'Picked up “Rain”.'],
    [{ kind: 'tracks', ids: ['t1', 't2'] }, 'Picked up 2 tracks.'],
    [{ kind: 'list', listId: 'beats' }, 'Picked up the list “Beats”.'],
  ])('announces the start of %j', (subject, text) => {
    expect(pickedUpText(subject, names)).toBe(text);
  });

  it.each([
    ['list:beats', 'Over the list “Beats”.', 'Dropped on the list “Beats”.'],
    ['list:gone', 'Not over a place to drop.', 'Dropped. Nothing moved.'],
    ['stage:s1', 'Not over a place to drop.', 'Dropped. Nothing moved.'],
    [null, 'Not over a place to drop.', 'Dropped. Nothing moved.'],
  ])('over and onto %s', (over, overLine, dropLine) => {
    expect(overText(over, names)).toBe(overLine);
    expect(droppedText(over, names)).toBe(dropLine);
  });

  it('counts the ghost', () => {
    expect([ghostText(1), ghostText(3)]).toEqual(['1 track', '3 tracks']);
  });
});
