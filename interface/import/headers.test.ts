import { describe, expect, it } from 'vitest';
import { headerSynonyms, initialsOf, isWorkColumnHeader, normalizeHeader, synonymOf } from './headers';

describe('normalizeHeader', () => {
  it.each([
    ['Track №', 'track no'],
    ['Genre (main)', 'genre main'],
    ['Genre_2', 'genre 2'],
    ['  Main   TITLE ', 'main title'],
    ['Envato / AudioJungle', 'envato audiojungle'],
    ['a_-/\\.·|()[]b', 'a b'],
    ['#', 'no'],
    ['№ п/п', 'no п п'],
    ['Track#', 'track no'],
    ['Дата\tдобавления', 'дата добавления'],
    ['', ''],
  ])('"%s" -> "%s"', (header, normalized) => {
    expect(normalizeHeader(header)).toBe(normalized);
  });

  it('still answers after its memory was cleared', () => {
    for (let n = 0; n < 50_010; n += 1) normalizeHeader(`Column ${n}`);
    expect(normalizeHeader('Track №')).toBe('track no');
  });
});

describe('initialsOf', () => {
  it.each([
    ['Pond Five', 'pf'],
    ['PondFive', 'pf'],
    ['Free Music Archive', 'fma'],
    ['YouTube Content ID', 'ytci'],
    ['ЗвукоВой Архив', 'зва'],
    ['Envato / AudioJungle', 'eaj'],
    ['Pond5', 'p'],
    ['', ''],
  ])('%s -> %s', (name, initials) => {
    expect(initialsOf(name)).toBe(initials);
  });
});

describe('header synonyms', () => {
  it.each([
    ['Title', { kind: 'track', key: 'title' }],
    ['Название', { kind: 'track', key: 'title' }],
    ['#', { kind: 'track', key: 'catalogNumber' }],
    ['№', { kind: 'track', key: 'catalogNumber' }],
    ['Style', { kind: 'vocab', listId: 'genre' }],
    ['Genre 2', { kind: 'vocab', listId: 'genre' }],
    ['Genre_2', { kind: 'vocab', listId: 'genre' }],
    ['2 Mood', { kind: 'vocab', listId: 'mood' }],
    ['Use case', { kind: 'vocab', listId: 'theme' }],
    ['Ключевые слова', { kind: 'track', key: 'tags' }],
    ['EAN', { kind: 'track', key: 'upc' }],
    ['Date added', { kind: 'track', key: 'date' }],
    ['Stems folder', { kind: 'track', key: 'stemsFolder' }],
    ['Stems', { kind: 'track', key: 'stems' }],
    ['Versions folder', { kind: 'track', key: 'folderPath' }],
    ['Version', { kind: 'track', key: 'versions' }],
    ['Этап доски', { kind: 'track', key: 'boardStage' }],
    ['List', { kind: 'skip' }],
    ['Где залито', { kind: 'platformList', assumed: 'uploaded' }],
    ['Uploaded to', { kind: 'platformList', assumed: 'uploaded' }],
  ])('%s', (header, target) => {
    expect(synonymOf(header)).toEqual(target);
  });

  it.each(['Genre (main)', 'Track №', 'Plays', '2', ''])('%s finds nothing', (header) => {
    expect(synonymOf(header)).toBeNull();
  });

  it('holds every synonym normalised', () => {
    for (const key of headerSynonyms.keys()) expect(normalizeHeader(key)).toBe(key);
  });
});

describe('isWorkColumnHeader', () => {
  it.each([
    ['To-do', true],
    ['  FIX   notes ', true],
    ['to do', false],
    ['Notes', false],
  ])('%s: %s', (header, work) => {
    expect(isWorkColumnHeader(header)).toBe(work);
  });
});
