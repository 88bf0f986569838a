import { describe, expect, it } from 'vitest';
import { sheetOfAnswer, type SheetAnswer } from './openSpreadsheet';

const counts = { name: 'Tracks', unmerged: 1, links: 2, colored: 3 };

describe('sheetOfAnswer', () => {
  it.each<[string, Pick<SheetAnswer, 'rows' | 'columns' | 'cells' | 'separator'>, string[][]]>([
    ['one text cut by its separator', { rows: 2, columns: 2, cells: 'a\u007fb\u007fc\u007fd', separator: '\u007f' }, [['a', 'b'], ['c', 'd']]],
    ['empty cells between separators', { rows: 2, columns: 3, cells: '\u007fx\u007f\u007f\u007f\u007f', separator: '\u007f' }, [['', 'x', ''], ['', '', '']]],
    ['a separator beyond one byte', { rows: 1, columns: 2, cells: 'a\u007fb\ufdd0c', separator: '\ufdd0' }, [['a\u007fb', 'c']]],
    ['texts when no separator was free', { rows: 2, columns: 1, cells: ['\u007f', '\ufdd0'] }, [['\u007f'], ['\ufdd0']]],
    ['an empty sheet', { rows: 0, columns: 0, cells: '', separator: '\u007f' }, []],
  ])('%s', (_name, answer, rows) => {
    expect(sheetOfAnswer({ ...counts, ...answer })).toEqual({ ...counts, rows });
  });
});
