import { describe, expect, it } from 'vitest';
import { newDetailId, parseDetailLines } from './yourDetails';

const labels = (text: string | null) => parseDetailLines(text).map((line) => line.label);

describe('your details', () => {
  it('gives the six default lines, empty, only when the text is missing or unreadable', () => {
    const defaults = ['Artist name', 'Legal name', 'Publisher', 'PRO', 'Writer IPI', 'Publisher IPI'];
    for (const text of [null, 'not json', '{"a":1}', '"text"']) expect(labels(text)).toEqual(defaults);
    expect(parseDetailLines(null).every((line) => line.value === '' && /^[0-9a-z]{8}$/.test(line.id))).toBe(true);
    expect(parseDetailLines('[]')).toEqual([]);
  });

  it('drops lines whose label or value is not text and gives a new id to a line without one', () => {
    const lines = parseDetailLines(
      JSON.stringify([
        { id: 'keep0001', label: 'Artist name', value: 'Ann' },
        { id: 'badvalue', label: 'PRO', value: 3 },
        { label: 'Publisher', value: 'Me' },
        { id: 7, label: 'IPI', value: '' },
        null,
        'line',
      ]),
    );
    expect(lines.map(({ label, value }) => [label, value])).toEqual([
      ['Artist name', 'Ann'],
      ['Publisher', 'Me'],
      ['IPI', ''],
    ]);
    expect(lines[0].id).toBe('keep0001');
    expect(lines[1].id).toMatch(/^[0-9a-z]{8}$/);
    expect(lines[2].id).toMatch(/^[0-9a-z]{8}$/);
  });

  it('makes ids of eight base-36 characters that differ', () => {
    const ids = new Set(Array.from({ length: 50 }, newDetailId));
    expect(ids.size).toBe(50);
    for (const id of ids) expect(id).toMatch(/^[0-9a-z]{8}$/);
  });
});
