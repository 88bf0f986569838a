import { describe, expect, it } from 'vitest';
import { extensionOf, fileNameOf, formatFileSize, isWorkbookFile } from './spreadsheetFiles';

describe('file names', () => {
  it.each([
    ['/home/ann/Tracks.XLSX', 'Tracks.XLSX', 'xlsx', true],
    ['C:\\Music\\list.csv', 'list.csv', 'csv', false],
    ['/a.b/noext', 'noext', '', false],
    ['archive.tar.ods', 'archive.tar.ods', 'ods', true],
    ['/x/book.xlsb', 'book.xlsb', 'xlsb', true],
    ['/x/.xls', '.xls', 'xls', true],
    ['/x/notes.txt', 'notes.txt', 'txt', false],
  ])('%s', (path, name, extension, workbook) => {
    expect(fileNameOf(path)).toBe(name);
    expect(extensionOf(path)).toBe(extension);
    expect(isWorkbookFile(path)).toBe(workbook);
  });
});

describe('formatFileSize', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1 KB'],
    [1535, '1 KB'],
    [1536, '2 KB'],
    [1048575, '1024 KB'],
    [1048576, '1.0 MB'],
    [1572864, '1.5 MB'],
  ])('%d bytes is %s', (bytes, text) => {
    expect(formatFileSize(bytes)).toBe(text);
  });
});
