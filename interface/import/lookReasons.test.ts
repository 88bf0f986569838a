import { describe, expect, it } from 'vitest';
import { analyseSheet } from './analyseSheet';
import { lookReasonOf, lookReasonText, type LookReason } from './lookReasons';
import type { MapContext } from './targets';

const context: MapContext = {
  platforms: [{ id: 'p5', name: 'Pond5', code: 'P5' }, { id: 'art', name: 'Artlist', code: 'ART' }],
  vocabLists: [],
  textFields: [],
  checks: [],
};

const sheet = [
  ['Song name here', 'BPM', 'Tempo', '', 'Flags', 'Pond 5', 'Pond5', 'Vocals?', 'Comment text', 'Added', 'Where', 'Year'],
  ['Rain', '', '120', 'x', 'TRUE', 'yes', 'live', 'yes', 'yes', '2021-03-05', 'Pond5, MySite', '2019'],
  ['Snow', '', '128', 'y', 'FALSE', 'no', 'perhaps', 'no', 'no', 'soon', 'Artlist', '2020'],
  ['Hail', '90', '100', '', 'TRUE', 'yes', 'live', 'no', 'yes', '2021-04-01', 'Pond5', 'about then'],
  ['', '', '', '', '', '', 'whatever', '', '', '', '', ''],
];

describe('lookReasonOf', () => {
  const analysis = analyseSheet(sheet, context, 0);
  const titled = (row: readonly string[]) => (row[0] ?? '').trim() !== '';
  const reasons = analysis.columns.map((column) =>
    lookReasonOf(column, column.suggestion, context, analysis.dataRows, column.index === 10 ? ['MySite'] : [], titled),
  );

  it.each<[number, LookReason | null]>([
    [0, { code: 'promoted' }],
    [1, { code: 'taken' }],
    [2, null],
    [3, { code: 'unnamed', values: 2 }],
    [4, { code: 'platformOrCheck' }],
    [5, { code: 'looksLike', name: 'Pond5' }],
    [6, { code: 'unknownMarks' }],
    [7, { code: 'checkOrPlatform' }],
    [9, { code: 'unreadable', kind: 'date' }],
    [10, { code: 'listWords', words: ['MySite'] }],
    [11, { code: 'unreadable', kind: 'year' }],
  ])('column %d', (index, reason) => {
    expect(reasons[index]).toEqual(reason);
  });

  it('sees marks in a text field', () => {
    const column = analysis.columns[8];
    expect(lookReasonOf(column, { kind: 'newField', name: 'Comment text' }, context, analysis.dataRows, [], titled)).toEqual({
      code: 'marksAsText',
      marks: ['yes', 'no'],
    });
  });
});

describe('lookReasonText', () => {
  it.each<[LookReason, { col?: string; field?: string }, string]>([
    [{ code: 'taken' }, { col: 'Tempo', field: 'BPM' }, 'Tempo fills BPM too, and has more values.'],
    [{ code: 'taken' }, {}, 'Another column fills the same field and has more values.'],
    [{ code: 'unnamed', values: 1 }, {}, 'This column has no name but holds 1 value.'],
    [{ code: 'listWords', words: ['A', 'B'] }, {}, '2 words aren’t platforms you have: A, B.'],
    [{ code: 'listWords', words: ['A', 'B', 'C', 'D', 'E'] }, {}, '5 words aren’t platforms you have: A, B, C and 2 more.'],
    [{ code: 'looksLike', name: 'Pond5' }, {}, 'The name looks like your platform Pond5.'],
    [{ code: 'marksAsText', marks: ['yes', 'no'] }, {}, 'Most cells here are marks: yes, no.'],
    [{ code: 'unreadable', kind: 'bpm' }, {}, 'Some cells here aren’t BPM numbers.'],
    [{ code: 'displaced' }, { col: 'Track', field: 'Title' }, 'Was Title. Track took it.'],
  ])('%j', (reason, involved, text) => {
    expect(lookReasonText(reason, involved)).toBe(text);
  });
});
