import { describe, expect, it } from 'vitest';
import type { ColumnInfo } from './analyseSheet';
import type { LookReason } from './lookReasons';
import { checkNamedBy, platformNamedBy, popoverChoices, whatOf, type ChoiceInput } from './popoverChoices';
import type { ImportTarget, MapContext } from './targets';

const context: MapContext = {
  platforms: [{ id: 'p5', name: 'Pond5', code: 'P5' }],
  vocabLists: [{ id: 'genre', name: 'Genre' }],
  textFields: [],
  checks: [{ id: 'c-m', name: 'Mastered' }],
};

const column = (header: string, suggestion: ImportTarget, more: Partial<ColumnInfo> = {}): ColumnInfo => ({
  index: 3,
  header,
  samples: [],
  filled: 5,
  suggestion,
  why: 'values',
  ...more,
});

const brief = (input: ChoiceInput) => popoverChoices(input).map((option) => [option.label, option.say, option.target, option.suggested, option.giveBack]);
const skip: ImportTarget = { kind: 'skip' };

describe('popoverChoices', () => {
  it.each<[string, ChoiceInput, unknown[]]>([
    [
      'promoted',
      { column: column('Song', { kind: 'track', key: 'title' }), reason: { code: 'promoted' }, target: { kind: 'track', key: 'title' }, context },
      [
        ['Keep it as Title', 'Each row’s name comes from here.', { kind: 'track', key: 'title' }, true, false],
        ['Skip this column', 'Nothing from it is imported.', skip, false, false],
      ],
    ],
    [
      'taken, held by another column',
      { column: column('Speed', skip, { proposal: { kind: 'track', key: 'bpm' } }), reason: { code: 'taken' }, target: skip, context, holder: 'Tempo' },
      [
        ['Leave it skipped', 'BPM comes from Tempo.', skip, true, false],
        ['Use this one instead', 'Tempo is then skipped.', { kind: 'track', key: 'bpm' }, false, false],
      ],
    ],
    [
      'taken, nobody holds it now',
      { column: column('Speed', skip, { proposal: { kind: 'vocab', listId: 'genre' } }), reason: { code: 'taken' }, target: skip, context },
      [
        ['Leave it skipped', 'Another column fills the same field.', skip, true, false],
        ['Use this one instead', 'It becomes the Genre list.', { kind: 'vocab', listId: 'genre' }, false, false],
      ],
    ],
    [
      'unnamed',
      { column: column('', skip), reason: { code: 'unnamed', values: 5 }, target: skip, context },
      [
        ['Leave it skipped', 'Nothing from it is imported.', skip, true, false],
        ['Make it a text field', 'Named “Column 4”.', { kind: 'newField', name: 'Column 4' }, false, false],
      ],
    ],
    [
      'platformOrCheck under Mastered?',
      { column: column('Mastered?', { kind: 'platform', name: 'Mastered?', platformId: null }), reason: { code: 'platformOrCheck' }, target: { kind: 'platform', name: 'Mastered?', platformId: null }, context },
      [
        ['Keep as a platform', 'Marks become dots.', { kind: 'platform', name: 'Mastered?', platformId: null }, true, false],
        ['Make it a check', 'A tick box on the track card.', { kind: 'check', checkId: 'c-m' }, false, false],
      ],
    ],
    [
      'looksLike',
      { column: column('Pond 5', { kind: 'platform', name: 'Pond5', platformId: 'p5' }), reason: { code: 'looksLike', name: 'Pond5' }, target: { kind: 'platform', name: 'Pond5', platformId: 'p5' }, context },
      [
        ['Make it your Pond5', 'Marks go to the platform you have.', { kind: 'platform', name: 'Pond5', platformId: 'p5' }, true, false],
        ['Make it a new platform, Pond 5', 'A platform of its own.', { kind: 'platform', name: 'Pond 5', platformId: null }, false, false],
        ['Make it a check', 'A tick box on the track card.', { kind: 'newCheck', name: 'Pond 5' }, false, false],
      ],
    ],
    [
      'unreadable dates',
      { column: column('Added', { kind: 'track', key: 'date' }), reason: { code: 'unreadable', kind: 'date' }, target: { kind: 'track', key: 'date' }, context },
      [
        ['Keep as Date', 'The other cells come in as dates.', { kind: 'track', key: 'date' }, true, false],
        ['Make it a text field', 'The cells stay as written.', { kind: 'newField', name: 'Added' }, false, false],
      ],
    ],
    [
      'unreadable BPM sent to Notes from the full list: keeping means BPM again',
      { column: column('BPM', { kind: 'track', key: 'bpm' }), reason: { code: 'unreadable', kind: 'bpm' }, target: { kind: 'track', key: 'notes' }, context },
      [
        ['Keep as BPM', 'The other cells come in as BPM numbers.', { kind: 'track', key: 'bpm' }, true, false],
        ['Make it a text field', 'The cells stay as written.', { kind: 'newField', name: 'BPM' }, false, false],
      ],
    ],
    [
      'listWords with the listing set to Review',
      { column: column('Where', { kind: 'platformList', assumed: 'uploaded' }), reason: { code: 'listWords', words: ['Zork'] }, target: { kind: 'platformList', assumed: 'pending' }, context },
      [['Keep a platform per word', 'Each word gets a dot.', { kind: 'platformList', assumed: 'pending' }, true, false]],
    ],
    [
      'listWords sent to Notes: keeping means the platform list as suggested',
      { column: column('Where', { kind: 'platformList', assumed: 'uploaded' }), reason: { code: 'listWords', words: ['Zork'] }, target: { kind: 'track', key: 'notes' }, context },
      [['Keep a platform per word', 'Each word gets a dot.', { kind: 'platformList', assumed: 'uploaded' }, true, false]],
    ],
    [
      'displaced',
      {
        column: column('Track', skip),
        reason: { code: 'displaced' },
        target: skip,
        context,
        displaced: { had: { kind: 'track', key: 'title' }, by: 1, takerHad: { kind: 'newField', name: 'Name' }, takerHeader: 'Name' },
      },
      [
        ['Give Title back', 'Name goes back to a new text field.', { kind: 'track', key: 'title' }, true, true],
        ['Leave it skipped', 'Nothing from it is imported.', skip, false, false],
      ],
    ],
  ])('%s', (_name, input, choices) => {
    expect(brief(input)).toEqual(choices);
  });

  it.each<LookReason['code']>(['checkOrPlatform', 'unknownMarks', 'marksAsText', 'listWords'])('puts the suggested answer first for %s', (code) => {
    const reason = (code === 'marksAsText' ? { code, marks: ['yes'] } : { code }) as LookReason;
    const options = popoverChoices({ column: column('Done', { kind: 'newCheck', name: 'Done' }), reason, target: { kind: 'newCheck', name: 'Done' }, context });
    expect(options[0].suggested).toBe(true);
    expect(options.slice(1).every((option) => !option.suggested)).toBe(true);
  });
});

describe('named targets', () => {
  it('finds the check or platform a header names, else makes one', () => {
    expect(checkNamedBy(' mastered? ', context)).toEqual({ kind: 'check', checkId: 'c-m' });
    expect(checkNamedBy('Mixed?', context)).toEqual({ kind: 'newCheck', name: 'Mixed' });
    expect(whatOf({ kind: 'skip' }, 'x', context)).toBe('being skipped');
    expect(whatOf({ kind: 'vocab', listId: 'genre' }, 'Style', context)).toBe('the Genre list');
  });

  // Making a column a platform must not make a second Pond5 of a header that spells it differently.
  it.each([
    ['POND5', 'p5'],
    ['Pond 5', 'p5'],
    [' pond-5 ', 'p5'],
    ['Pond.5', 'p5'],
    ['Pond 6', null],
    ['Pond', null],
  ])('takes the header %j for the platform %s', (header, platformId) => {
    expect(platformNamedBy(header, context)).toEqual(platformId ? { kind: 'platform', name: 'Pond5', platformId } : { kind: 'platform', name: header.trim(), platformId: null });
  });
});
