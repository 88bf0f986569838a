import { describe, expect, it } from 'vitest';
import {
  cellStatus,
  isDuplicateFlagColumn,
  isLiveWord,
  isYesNoColumn,
  splitPlatformCell,
  splitValues,
  statusWordMap,
  strongStatusOf,
} from './statusWords';

describe('status words', () => {
  it.each([
    ['Ок', 'uploaded', 'uploaded'],
    ['OK', 'uploaded', 'uploaded'],
    [' ✓ ', 'uploaded', 'uploaded'],
    ['1', 'uploaded', null],
    ['+', 'uploaded', null],
    ['maybe', 'not_marked', null],
    ['', 'not_marked', null],
    ['На модерации', 'pending', 'pending'],
    ['Отклонён', 'rejected', 'rejected'],
    ['to upload', 'not_uploaded', 'not_uploaded'],
    ['нет', 'not_uploaded', 'not_uploaded'],
    ['N/A', 'not_marked', null],
    ['—', 'not_marked', null],
  ])('"%s" is %s, strong %s', (text, status, strong) => {
    expect(cellStatus(text)).toBe(status);
    expect(strongStatusOf(text)).toBe(strong);
  });

  it.each([
    ['live', true],
    ['1', true],
    ['Залит', true],
    ['review', false],
    ['', false],
  ])('isLiveWord "%s": %s', (text, live) => {
    expect(isLiveWord(text)).toBe(live);
  });

  it('holds only lower-cased words', () => {
    for (const word of statusWordMap.keys()) expect(word).toBe(word.trim().toLowerCase());
  });
});

describe('cell splitting', () => {
  it.each([
    ['rock, pop;; jazz ', ['rock', 'pop', 'jazz']],
    ['', []],
    ['one | two', ['one | two']],
  ])('splitValues "%s"', (text, parts) => {
    expect(splitValues(text)).toEqual(parts);
  });

  it.each([
    ['Pond5, Artlist; MotionArray | Uppbeat + Melodie\nJamendo\r\n', ['Pond5', 'Artlist', 'MotionArray', 'Uppbeat', 'Melodie', 'Jamendo']],
    [' , ; ', []],
  ])('splitPlatformCell "%s"', (text, parts) => {
    expect(splitPlatformCell(text)).toEqual(parts);
  });
});

describe('yes/no and duplicate columns', () => {
  it.each([
    [['yes', 'No', ' y ', 'да', 'НЕТ'], true],
    [['yes', 'maybe'], false],
    [[], false],
  ])('isYesNoColumn %j: %s', (values, yesNo) => {
    expect(isYesNoColumn(values)).toBe(yesNo);
  });

  it.each([
    [['ok', '-'], false],
    [['dupe', 'ok'], true],
    [['Дубль', 'нет', 'unique'], true],
    [['dupe', 'maybe'], false],
    [[], false],
  ])('isDuplicateFlagColumn %j: %s', (values, flag) => {
    expect(isDuplicateFlagColumn(values)).toBe(flag);
  });
});
