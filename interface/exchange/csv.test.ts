import { describe, expect, it } from 'vitest';
import * as XLSX from 'xlsx';
import { csvField, csvLine, detectCsvSeparator, parseCsv } from './csv';

describe('detectCsvSeparator', () => {
  it.each([
    ['a;b;c\n1;2;3\n', ';'],
    ['a,b;c\n', ','],
    ['a;b,c\n', ','],
    ['a\tb\tc\n1\t2\t3', '\t'],
    ['a;b\tc\td\n', '\t'],
    ['"x;y;z",b\n', ','],
    ['"say ""a;b;c""",d\n', ','],
    ['', ','],
  ])('%j reads with %j', (text, separator) => {
    expect(detectCsvSeparator(text)).toBe(separator);
  });

  it('looks at the first five lines only', () => {
    expect(detectCsvSeparator('a\nb\nc\nd\ne\nf;g;h;i\n')).toBe(',');
    expect(detectCsvSeparator('a;b\nc\nd\ne\nf\ng,x\n')).toBe(';');
  });
});

describe('parseCsv', () => {
  it.each([
    ['plain rows', 'a,b\n1,2\n', [['a', 'b'], ['1', '2']]],
    ['CR LF like LF', 'a,b\r\n1,2\r\n', [['a', 'b'], ['1', '2']]],
    ['no empty last row', 'a\n', [['a']]],
    ['blank line in the middle', 'a\n\nb', [['a'], [''], ['b']]],
    ['doubled quotes', '"say ""hi""",x', [['say "hi"', 'x']]],
    ['line breaks inside quotes', '"one\r\ntwo",3\n', [['one\r\ntwo', '3']]],
    ['quotes joined mid-field', 'ab"c,d"e,f', [['abc,de', 'f']]],
    ['fields are not trimmed', ' a , b ', [[' a ', ' b ']]],
    ['a lone quote takes the rest', 'a,"b,c\nd', [['a', 'b,c\nd']]],
    ['lone CR line ends are dropped, not split', 'a,b\rc,d\r', [['a', 'bc', 'd']]],
    ['trailing separator', 'a,\n', [['a', '']]],
    ['empty text', '', []],
    ['rows of different lengths', 'a,b,c\nd', [['a', 'b', 'c'], ['d']]],
  ])('%s', (_label, text, rows) => {
    expect(parseCsv(text)).toEqual(rows);
  });

  it('splits at the detected separator unless told', () => {
    expect(parseCsv('a;b\n1;2')).toEqual([['a', 'b'], ['1', '2']]);
    expect(parseCsv('a;b\n1;2', ',')).toEqual([['a;b'], ['1;2']]);
  });

  it('reads what SheetJS writes back to the same fields', () => {
    const table = [
      ['Title', 'Notes', 'Genre'],
      ['Night, Drive', 'said "go"', 'Synth;wave'],
      ['Ночь', 'two\nlines', ''],
      ['Café', '  padded  ', 'x'],
    ];
    const sheet = XLSX.utils.aoa_to_sheet(table);
    expect(parseCsv(XLSX.utils.sheet_to_csv(sheet))).toEqual(table);
    expect(parseCsv(XLSX.utils.sheet_to_csv(sheet, { FS: ';' }))).toEqual(table);
  });
});

describe('csvField and csvLine', () => {
  it.each([
    ['plain', ',', 'plain'],
    ['a,b', ',', '"a,b"'],
    ['a,b', ';', 'a,b'],
    ['a;b', ';', '"a;b"'],
    ['say "hi"', ',', '"say ""hi"""'],
    ['two\nlines', ',', '"two\nlines"'],
    ['cr\r', ',', '"cr\r"'],
    ['tab\there', '\t', '"tab\there"'],
    ['', ',', ''],
  ])('%j with %j is written %j', (text, separator, written) => {
    expect(csvField(text, separator)).toBe(written);
  });

  it('joins fields and reads back through parseCsv', () => {
    const fields = ['a', 'b,c', 'd"e', 'f\ng', ''];
    const line = csvLine(fields);
    expect(line).toBe('a,"b,c","d""e","f\ng",');
    expect(parseCsv(line + '\r\n', ',')).toEqual([fields]);
    expect(csvLine(['x;y', 'z'], ';')).toBe('"x;y";z');
  });
});
