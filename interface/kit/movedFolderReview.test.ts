import { describe, expect, it } from 'vitest';
import { chosenOptions, foundInPlacesText, moveReasonText, noChoice, withWasPath, type MoveProposal } from './movedFolderReview';

describe('foundInPlacesText', () => {
  it.each([
    [0, 'Found in no places'],
    [1, 'Found in one place'],
    [2, 'Found in two places'],
    [9, 'Found in nine places'],
    [10, 'Found in 10 places'],
    [1021, 'Found in 1,021 places'],
  ])('%d: %s', (count, text) => {
    expect(foundInPlacesText(count)).toBe(text);
  });
});

describe('chosenOptions', () => {
  const proposals: MoveProposal<string>[] = [
    { id: 'found', status: 'found', options: ['f0', 'f1'] },
    { id: 'picked', status: 'check', options: ['c0', 'c1'] },
    { id: 'skipped', status: 'check', options: ['s0'] },
    { id: 'unanswered', status: 'check', options: ['u0'] },
    { id: 'none', status: 'none', options: ['n0'] },
    { id: 'out of range', status: 'check', options: ['o0'] },
  ];
  it('takes the first found option and the chosen check options only', () => {
    expect(chosenOptions(proposals, { picked: 1, skipped: noChoice, none: 0, 'out of range': 4 })).toEqual([
      { id: 'found', option: 'f0' },
      { id: 'picked', option: 'c1' },
    ]);
  });
});

describe('moveReasonText and withWasPath', () => {
  it.each([
    ['number', 'The folder has a new number.'],
    ['name', 'The folder has a new name.'],
    ['archive', 'An archive’s name fits another track too.'],
    ['places', 'Found in two places.'],
  ] as const)('%s: %s', (why, text) => {
    expect(moveReasonText({ id: 't', status: 'check', options: ['a', 'b'], why })).toBe(text);
  });

  it('adds the old path on a second line only when it differs', () => {
    expect(withWasPath('/new/a', '/old/a')).toBe('/new/a\nWas: /old/a');
    expect(withWasPath('/new/a', '/new/a')).toBe('/new/a');
    expect(withWasPath('/new/a', null)).toBe('/new/a');
  });
});
