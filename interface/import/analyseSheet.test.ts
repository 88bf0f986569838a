import { describe, expect, it } from 'vitest';
import { analyseSheet, evenSample } from './analyseSheet';
import type { MapContext } from './targets';

const context: MapContext = {
  platforms: [{ id: 'p5', name: 'Pond5', code: 'P5' }],
  vocabLists: [{ id: 'genre', name: 'Genre' }],
  textFields: [],
  checks: [],
  stageNames: [],
};

const proposals = (rows: string[][], h = 0, ctx = context) =>
  analyseSheet(rows, ctx, h).columns.map((column) => [column.header, column.suggestion, column.why]);

describe('analyseSheet', () => {
  it('skips a repeated header unless its values name a track field; a second Key becomes a text field', () => {
    expect(
      proposals([
        ['Title', 'Genre', 'Genre', 'Info', 'Info', 'Key', 'Key', 'Key'],
        ['Rain', 'Ambient', 'Chill', 'calm', '120', 'Am', 'C', 'D'],
        ['Snow', 'Rock', 'Pop', 'loud', '128', 'Em', 'G', 'E'],
      ]),
    ).toEqual([
      ['Title', { kind: 'track', key: 'title' }, 'header'],
      ['Genre', { kind: 'vocab', listId: 'genre' }, 'header'],
      ['Genre', { kind: 'skip' }, 'duplicate'],
      ['Info', { kind: 'newField', name: 'Info' }, 'new'],
      ['Info', { kind: 'track', key: 'bpm' }, 'values'],
      ['Key', { kind: 'track', key: 'musicalKey' }, 'header'],
      ['Key', { kind: 'newField', name: 'Key' }, 'new'],
      ['Key', { kind: 'skip' }, 'duplicate'],
    ]);
  });

  it('gives a repeated Key the text field of that name when there is one', () => {
    const withField = { ...context, textFields: [{ id: 'f-key', name: 'key' }] };
    expect(proposals([['Title', 'Key', 'Key'], ['Rain', 'Am', 'C']], 0, withField).slice(1)).toEqual([
      ['Key', { kind: 'track', key: 'musicalKey' }, 'header'],
      ['Key', { kind: 'field', fieldId: 'f-key' }, 'header'],
    ]);
  });

  it('leaves a track field to the fuller column, the leftmost among equals', () => {
    expect(
      proposals([
        ['Title', 'BPM', 'Tempo', 'Speed', 'Notes', 'Comments'],
        ['Rain', '', '120', '120', 'a', 'b'],
        ['Snow', '', '128', '128', 'c', 'd'],
        ['Hail', '90', '', '', 'e', 'f'],
        ['Fog', '', '100', '100', 'g', 'h'],
      ]).slice(1),
    ).toEqual([
      ['BPM', { kind: 'skip' }, 'taken'],
      ['Tempo', { kind: 'track', key: 'bpm' }, 'header'],
      ['Speed', { kind: 'skip' }, 'taken'],
      ['Notes', { kind: 'track', key: 'notes' }, 'header'],
      ['Comments', { kind: 'skip' }, 'taken'],
    ]);
  });

  it('promotes the fullest title-like column, never a platform column first', () => {
    const analysis = analyseSheet(
      [
        ['Pond5 name', 'Song name here', 'File name', 'Pond5'],
        ['Rain P5', 'Rain', 'rain.wav', 'yes'],
        ['', 'Snow', 'snow.wav', 'no'],
        ['', '', 'hail.wav', 'yes'],
      ],
      context,
      0,
    );
    expect(analysis.columns.map((column) => [column.suggestion.kind, column.why])).toEqual([
      ['alias', 'header'],
      ['newField', 'new'],
      ['track', 'promoted'],
      ['platform', 'platform-name'],
    ]);
    expect(analysis.titleLike).toEqual([2, 1, 0]);
    expect(analysis.titleFallbacks).toEqual([1, 0]);
    expect(analysis.trackRows).toBe(3);
  });

  it('promotes a name column when it is the only title-like one', () => {
    const analysis = analyseSheet([['Pond5 title', 'Pond5'], ['Rain', 'yes']], context, 0);
    expect([analysis.columns[0].suggestion, analysis.columns[0].why]).toEqual([{ kind: 'track', key: 'title' }, 'promoted']);
  });

  it('turns a new text field into a name column of a platform the sheet proposes', () => {
    expect(proposals([['Title', 'Uppbeat', 'Uppbeat title'], ['Rain', 'yes', 'Rain (UB)'], ['Snow', 'no', 'Snow']]).slice(1)).toEqual([
      ['Uppbeat', { kind: 'platform', name: 'Uppbeat', platformId: null }, 'values'],
      ['Uppbeat title', { kind: 'alias', name: 'Uppbeat', platformId: null }, 'header'],
    ]);
  });

  it('counts track rows and year dividers, and lists skipped work columns', () => {
    const analysis = analyseSheet(
      [
        ['Title', 'To-do', 'Fix notes', 'Notes'],
        ['2019', '', '', ''],
        ['', '', '', 'Album of 2019'],
        ['Rain', 'mix', 'too loud', ''],
        ['', 'draft', '', ''],
      ],
      context,
      0,
    );
    expect([analysis.trackRows, analysis.dividers, analysis.workColumns]).toEqual([2, 1, ['To-do', 'Fix notes']]);
    expect(analysis.dataRows).toHaveLength(4);
  });

  it('reads every row as data without a header row, the widest row setting the columns', () => {
    const analysis = analyseSheet([['1', 'yes'], ['2', 'no', 'extra'], ['3', 'yes'], ['4', 'no'], ['5', 'yes']], context, -1);
    expect(analysis.columns.map((column) => [column.header, column.suggestion.kind, column.why, column.filled])).toEqual([
      ['', 'track', 'values', 5],
      ['', 'skip', 'unnamed', 5],
      ['', 'skip', 'unnamed', 1],
    ]);
    expect(analysis.columns[0].samples).toEqual(['1', '2', '3']);
  });
});

describe('evenSample', () => {
  it('keeps up to 400 values and spaces a longer column evenly', () => {
    expect(evenSample(['a', 'b'])).toEqual(['a', 'b']);
    const values = Array.from({ length: 1000 }, (_, n) => String(n));
    const sample = evenSample(values);
    expect(sample).toHaveLength(400);
    expect(sample.slice(0, 4)).toEqual(['0', '2', '5', '7']);
    expect(sample.at(-1)).toBe('997');
  });
});
