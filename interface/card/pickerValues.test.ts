import { describe, expect, it } from 'vitest';
import { exactMatch, pickerAdd, pickerChips, pickerSuggestions, toggleValue } from './pickerValues';

const library = ['Ambient', 'Hip-Hop', 'Jazz', 'Rock'];

describe('the value picker’s chips and suggestions', () => {
  it('shows favourites first, then the track’s other values', () => {
    expect(pickerChips(['Jazz', 'Rock'], ['rock', 'Polka'])).toEqual(['Jazz', 'Rock', 'Polka']);
  });

  it.each([
    ['', ['Ambient', 'Hip-Hop']],
    ['HIP', ['Hip-Hop']],
    ['b', ['Ambient']],
    ['zzz', []],
  ])('typed %j offers %j', (typed, offered) => {
    expect(pickerSuggestions(library, ['Jazz', 'Rock'], typed)).toEqual(offered);
  });

  it('finds the exact match in the library or the track', () => {
    expect(exactMatch(library, ['Polka'], ' jazz ')).toBe('Jazz');
    expect(exactMatch(library, ['Polka'], 'POLKA')).toBe('Polka');
    expect(exactMatch(library, ['Polka'], 'Jaz')).toBeNull();
  });
});

describe('adding a value', () => {
  it.each([
    ['the library’s spelling wins', 'hip-hop', [], true, { value: 'Hip-Hop', addToLibrary: false }],
    ['a value the track has only clears', 'ROCK', ['Rock'], true, { value: null, addToLibrary: false }],
    ['blank adds nothing', '   ', [], true, { value: null, addToLibrary: false }],
    ['a new typed value joins the library', '  Polka ', [], true, { value: 'Polka', addToLibrary: true }],
    ['a picked value never joins the library', 'Polka', [], false, { value: 'Polka', addToLibrary: false }],
  ])('%s', (_case, typed, trackValues, fromInput, result) => {
    expect(pickerAdd(typed, { library, trackValues, fromInput })).toEqual(result);
  });

  it('toggles a value on the track ignoring case', () => {
    expect(toggleValue(['Jazz'], 'Rock')).toEqual(['Jazz', 'Rock']);
    expect(toggleValue(['Jazz', 'Rock'], 'rock')).toEqual(['Jazz']);
  });
});
