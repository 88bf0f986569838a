import { describe, expect, it } from 'vitest';
import { isrcToStore } from './ReleaseIsrc';

describe('leaving the ISRC on a release', () => {
  it.each([
    { case: 'the link\'s own text again does nothing', text: ' QZ1 ', link: 'QZ1', track: 'US1', answer: { store: false } },
    { case: 'the track\'s own clears the link\'s', text: 'US1', link: 'QZ1', track: 'US1', answer: { store: true, isrc: null } },
    { case: 'another text becomes the link\'s', text: ' QZ2 ', link: 'QZ1', track: 'US1', answer: { store: true, isrc: 'QZ2' } },
    { case: 'emptied clears it', text: '  ', link: 'QZ1', track: null, answer: { store: true, isrc: null } },
    { case: 'empty without one of its own does nothing', text: '', link: null, track: 'US1', answer: { store: false } },
    { case: 'a first own ISRC', text: 'QZ3', link: null, track: null, answer: { store: true, isrc: 'QZ3' } },
  ])('$case', ({ text, link, track, answer }) => {
    expect(isrcToStore(text, link, track)).toEqual(answer);
  });
});
