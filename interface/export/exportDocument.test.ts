import { describe, expect, it } from 'vitest';
import { parseCsv } from '../exchange/csv';
import { exportDocument, exportFileName, guardCell, safeNamePart } from './exportDocument';

describe('guardCell', () => {
  it.each([
    ['=cmd', "'=cmd"],
    ['+1', "'+1"],
    ['@x', "'@x"],
    ['\tnote', "'\tnote"],
    ['\rnote', "'\rnote"],
    ['=SUM(A1)', "'=SUM(A1)"],
    ['-x', "'-x"],
    ['-', "'-"],
    ['-inf', "'-inf"],
    ['-Infinity', "'-Infinity"],
    ['-1e999', "'-1e999"],
    ['-1,5', "'-1,5"],
    ['-1', '-1'],
    ['-5', '-5'],
    ['-5.5e3', '-5.5e3'],
    ['-0.25', '-0.25'],
    ['', ''],
    ['Rain', 'Rain'],
    ['a=b', 'a=b'],
    [' =x', ' =x'],
  ])('%j becomes %j', (text, guarded) => {
    expect(guardCell(text)).toBe(guarded);
  });
});

describe('exportDocument', () => {
  const table = { header: ['Title', '=SUM(A1)', 'BPM'], rows: [['=SUM(A1)', 'x', '-5'], ['Rain; Snow', '\tnote', '']], ambiguous: 1 };

  it('guards every cell, the header line too, with the guard on', () => {
    const text = exportDocument(table, { delimiter: ',', bom: false, guard: true });
    expect(parseCsv(text, ',')).toEqual([
      ['Title', "'=SUM(A1)", 'BPM'],
      ["'=SUM(A1)", 'x', '-5'],
      ['Rain; Snow', "'\tnote", ''],
    ]);
  });

  it('writes the cells as they are with the guard off', () => {
    const text = exportDocument(table, { delimiter: ',', bom: false, guard: false });
    expect(parseCsv(text, ',')).toEqual([table.header, ...table.rows]);
  });

  it('joins lines with CR LF, ends without a break and starts with the mark when asked', () => {
    const text = exportDocument({ header: ['A', 'B'], rows: [['1', '2'], ['3', '4']], ambiguous: 0 }, { delimiter: ',', bom: true, guard: true });
    expect(text).toBe('\uFEFFA,B\r\n1,2\r\n3,4');
    expect(exportDocument({ header: ['A'], rows: [], ambiguous: 0 }, { delimiter: ',', bom: false, guard: true })).toBe('A');
  });

  it.each([
    [';', 'Title;Tags\r\n"Rain; Snow";a'],
    [',', 'Title,Tags\r\nRain; Snow,a'],
    ['\t', 'Title\tTags\r\nRain; Snow\ta'],
  ] as const)('quotes a cell that holds the separator %j', (delimiter, expected) => {
    const text = exportDocument({ header: ['Title', 'Tags'], rows: [['Rain; Snow', 'a']], ambiguous: 0 }, { delimiter, bom: false, guard: true });
    expect(text).toBe(expected);
  });
});

describe('exportFileName', () => {
  const march5 = new Date(2026, 2, 5, 23, 30);
  const names = { a: 'Stock / Library', b: 'Songs', unfiled: 'Unfiled' };

  it.each([
    ['one list', { scope: 'lists', listIds: ['a'] }, null, 0, 'quillmar-Stock-Library-2026-03-05.csv'],
    ['several lists', { scope: 'lists', listIds: ['a', 'b', 'unfiled'] }, null, 0, 'quillmar-3-lists-2026-03-05.csv'],
    ['the whole catalogue', { scope: 'all', listIds: [] }, null, 0, 'quillmar-2026-03-05.csv'],
    ['the view with its label', { scope: 'view', listIds: [] }, 'All tracks', 12, 'quillmar-All-tracks-2026-03-05.csv'],
    ['the view without a label', { scope: 'view', listIds: [] }, null, 12, 'quillmar-2026-03-05.csv'],
    ['ticked tracks', { scope: 'selection', listIds: [] }, 'All tracks', 7, 'quillmar-7-tracks-2026-03-05.csv'],
    ['a list whose name makes nothing safe', { scope: 'lists', listIds: ['x'] }, null, 0, 'quillmar-2026-03-05.csv'],
  ] as const)('%s', (_case, options, label, count, expected) => {
    expect(exportFileName({ scope: options.scope, listIds: [...options.listIds] }, { ...names, x: ' /// ' }, label, count, march5)).toBe(expected);
  });

  it.each([
    ['  a:b*c?d"e<f>g|h\\i  ', 'a-b-c-d-e-f-g-h-i'],
    ['--Night   drive--', 'Night-drive'],
    ['../../etc/passwd', '..-..-etc-passwd'],
    ['x'.repeat(50), 'x'.repeat(40)],
    ['Ночной 🎵 город', 'Ночной-🎵-город'],
  ])('makes %j safe as %j', (name, safe) => {
    expect(safeNamePart(name)).toBe(safe);
  });
});
