import { describe, expect, it } from 'vitest';
import { composeTagLine, markRepeatedWords, ownTagsOfText, removeWordAt, toggleLeftOut, wordAtCaret } from './tagLine';

describe('composeTagLine', () => {
  it.each([
    ['a slashed genre gives each part', { genre: ['Hip-Hop / Rap'] }, [], [], 'hip-hop, rap'],
    ['vocabularies in line order, own tags last', { mood: ['Calm'], genre: ['Jazz'], era: ['1980s'] }, ['piano'], [], 'jazz, calm, 1980s, piano'],
    ['a left-out word leaves the line', { genre: ['Rock'], mood: ['Dark'] }, [], ['dark'], 'rock'],
    ['an own tag equal to a left-out word shows', { genre: ['Rock'] }, ['rock'], ['rock'], 'rock'],
    ['repeats are kept once, the first wins', { genre: ['Rock'], subgenre: ['Rock / Indie'] }, ['indie', 'Live'], [], 'rock, indie, live'],
    ['own vocabularies give nothing', { myown: ['Strange'] }, [], [], ''],
    ['blank parts give nothing', { genre: [' / Pop /'] }, ['  '], [], 'pop'],
  ])('%s', (_case, values, ownTags, leftOut, text) => {
    expect(composeTagLine({ values, ownTags, leftOut }).text).toBe(text);
  });

  it('keeps a left-out word once, marked off, with its vocabulary', () => {
    const line = composeTagLine({ values: { genre: ['Rock'], mood: ['Rock'] }, ownTags: [], leftOut: [' ROCK '] });
    expect(line.words).toEqual([{ word: 'rock', source: 'vocab', from: 'genre', off: true }]);
  });
});

describe('toggleLeftOut and ownTagsOfText', () => {
  it('adds a word, and takes it out comparing trimmed lower case', () => {
    expect(toggleLeftOut(['calm'], 'Rock')).toEqual(['calm', 'rock']);
    expect(toggleLeftOut(['calm', 'rock'], ' ROCK ')).toEqual(['calm']);
  });

  it('commits unique trimmed lower-case pieces', () => {
    expect(ownTagsOfText(' Piano, ,piano , Night drive,')).toEqual(['piano', 'night drive']);
  });
});

describe('markRepeatedWords', () => {
  it.each([
    ['a vocab word in the line', 'piano, rock', ['rock'], ['rock']],
    ['an earlier piece', 'piano, Piano, calm, piano', [], ['Piano', 'piano']],
    ['nothing new', 'piano, calm', ['rock'], []],
    ['a left-out word is not given, so not marked', 'dark', [], []],
  ])('%s', (_case, text, vocab, words) => {
    expect(markRepeatedWords(text, vocab).map((mark) => mark.word)).toEqual(words);
  });

  it('marks the word without its spaces', () => {
    expect(markRepeatedWords('a,  rock ', ['rock'])).toEqual([{ start: 4, end: 8, word: 'rock' }]);
  });
});

describe('wordAtCaret', () => {
  it.each([
    [0, 'piano'],
    [5, 'piano'],
    [8, 'rock'],
    [6, null],
  ])('at %i', (caret, word) => {
    expect(wordAtCaret('piano,  rock', caret)).toBe(word);
  });
});

describe('removeWordAt', () => {
  it.each([
    ['the first word takes the comma after it', 'rock, piano, calm', 'rock', { text: 'piano, calm', caret: 0 }],
    ['a middle word takes the comma after it', 'piano, rock, calm', 'rock', { text: 'piano, calm', caret: 7 }],
    ['the last word takes the comma before it', 'piano, calm, rock', 'rock', { text: 'piano, calm', caret: 11 }],
    ['the only word leaves nothing', 'rock', 'rock', { text: '', caret: 0 }],
    ['trailing spaces go', 'piano, rock  ', 'rock', { text: 'piano', caret: 5 }],
  ])('%s', (_case, text, word, result) => {
    const start = text.indexOf(word);
    expect(removeWordAt(text, start, start + word.length)).toEqual(result);
  });
});
