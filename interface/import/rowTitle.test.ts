import { describe, expect, it } from 'vitest';
import { readRowTitle, rowTitle, titleFromUrl } from './rowTitle';

describe('titleFromUrl', () => {
  it.each([
    ['https://audiojungle.net/item/dark-cinematic-trailer/123456', 'Dark Cinematic Trailer'],
    ['www.pond5.com/royalty-free-music/item/98765432-epic_rise', 'Epic Rise'],
    ['https://example.com/tracks/123', null],
    ['https://example.com/', null],
    ['https://example.com/music/night-drive.html', 'Night Drive'],
    ['https://example.com/en/songs/%D0%9D%D0%BE%D1%87%D1%8C-%D0%B3%D0%BE%D1%80%D0%BE%D0%B4%D0%B0.php', 'Ночь Города'],
    ['https://example.com/a/%E0%A4%A/tracks', 'A'],
    ['https://example.com/details/01-02', null],
    ['https://example.com/mix/a1-b2', 'Mix'],
    ['https://example.com/mix-2/details', 'Mix 2'],
    ['https://example.com/p/summer+vibes+90210/', 'Summer Vibes'],
    ['Dark Cinematic Trailer', null],
    ['http://', null],
  ])('%s -> %s', (url, title) => {
    expect(titleFromUrl(url)).toBe(title);
  });
});

describe('rowTitle', () => {
  const row = ['', 'https://audiojungle.net/item/dark-cinematic-trailer/123456', '  Night   Drive ', 'https://example.com/123'];

  it.each([
    [[0, 1, 2], 'Night Drive', 2, false],
    [[1, 0], 'Dark Cinematic Trailer', 1, true],
    [[3, 1], 'https://example.com/123', 3, false],
    [[0], '', -1, false],
    [[], '', -1, false],
    [[9], '', -1, false],
  ])('over columns %j', (columns, title, column, fromLink) => {
    expect(readRowTitle(row, columns)).toEqual({ title, column, fromLink });
    expect(rowTitle(row, columns)).toBe(title);
  });
});
