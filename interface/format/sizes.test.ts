import { describe, expect, it } from 'vitest';
import { formatLanguage } from './formatLanguage';
import { formatBytes } from './sizes';

const en = formatLanguage('en');
const ru = formatLanguage('ru');

describe('formatBytes', () => {
  it.each([
    [0, '0 B', '0 Б'],
    [1023, '1023 B', '1023 Б'],
    [1024, '1 KB', '1 КБ'],
    [1536, '2 KB', '2 КБ'],
    [5_767_168, '5.5 MB', '5,5 МБ'],
    [10_485_759, '10.0 MB', '10,0 МБ'],
    [10_485_760, '10 MB', '10 МБ'],
    [1_572_864_000, '1500 MB', '1500 МБ'],
  ])('%d bytes read "%s" and "%s"', (bytes, english, russian) => {
    expect(formatBytes(bytes, en)).toBe(english);
    expect(formatBytes(bytes, ru)).toBe(russian);
  });
});
