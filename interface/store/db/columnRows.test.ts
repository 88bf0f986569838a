import { describe, expect, it } from 'vitest';
import { columnTable, rowsOfColumns, type ColumnAnswer } from './columnRows';

describe('rowsOfColumns', () => {
  const cases: { name: string; answer: ColumnAnswer; rows: unknown[] }[] = [
    { name: 'no blocks', answer: { texts: [], blocks: [] }, rows: [] },
    {
      name: 'coded texts, nulls and plain values',
      answer: {
        texts: ['a', 'b'],
        blocks: [{ rows: 3, columns: ['t', 'n'], coded: [true, false], cells: [[0, null, 0], [1, 'x', null]] }],
      },
      rows: [{ t: 'a', n: 1 }, { t: null, n: 'x' }, { t: 'a', n: null }],
    },
    {
      name: 'one block per statement',
      answer: {
        texts: ['q'],
        blocks: [
          { rows: 1, columns: ['a'], coded: [true], cells: [[0]] },
          { rows: 2, columns: ['b'], coded: [false], cells: [[2, [0, 255]]] },
        ],
      },
      rows: [{ a: 'q' }, { b: 2 }, { b: [0, 255] }],
    },
    {
      name: 'a repeated name keeps the later value',
      answer: { texts: [], blocks: [{ rows: 1, columns: ['a', 'a'], coded: [false, false], cells: [[1], [2]] }] },
      rows: [{ a: 2 }],
    },
  ];
  it.each(cases)('$name', ({ answer, rows }) => {
    expect(rowsOfColumns(structuredClone(answer))).toEqual(rows);
  });

  it.each(cases)('$name, read column by column, holds the same values', ({ answer, rows }) => {
    const table = columnTable(structuredClone(answer));
    const names = [...new Set(answer.blocks.flatMap((block) => block.columns))];
    expect(table.rows).toBe(rows.length);
    const read = Array.from({ length: table.rows }, (_, at) => Object.fromEntries(names.filter((name) => table.column(name)[at] !== undefined).map((name) => [name, table.column(name)[at]])));
    expect(read).toEqual(rows);
    expect(table.column('absent')).toEqual(rows.map(() => undefined));
  });

  it('keeps a "__proto__" column a member as the JSON reader does', () => {
    const [row] = rowsOfColumns({
      texts: ['x'],
      blocks: [{ rows: 1, columns: ['__proto__', 'b'], coded: [true, false], cells: [[0], [1]] }],
    });
    expect(row).toEqual(JSON.parse('{"__proto__":"x","b":1}'));
    expect(Object.getPrototypeOf(row)).toBe(Object.prototype);
    expect(Object.keys(row)).toEqual(['__proto__', 'b']);
  });
});
