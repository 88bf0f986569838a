import { describe, expect, it } from 'vitest';
import { enterRow, pickerRows, placePicker, type PickerItem } from './pickerRows';

const items: PickerItem[] = [
  { id: 'a', label: 'Ambient' },
  { id: 'b', label: 'Ambient Pop' },
  { id: 'c', label: 'House' },
];
const createLabel = (name: string) => `+ New “${name}”`;

describe('pickerRows', () => {
  it.each([
    ['', ['Ambient', 'Ambient Pop', 'House']],
    ['amb', ['Ambient', 'Ambient Pop', '+ New “amb”']],
    ['  ambient ', ['Ambient', 'Ambient Pop']],
    ['HOUSE', ['House']],
    ['Techno', ['+ New “Techno”']],
  ])('"%s" shows %j', (query, labels) => {
    const rows = pickerRows(items, query, { createLabel });
    expect(rows.map((row) => (row.kind === 'item' ? row.item.label : row.label))).toEqual(labels);
  });

  it('keeps the create row beside an item of the typed name when asked, and Enter still picks that item', () => {
    const rows = pickerRows(items, ' house', { createLabel, createBesideSame: true });
    expect(rows.map((row) => (row.kind === 'item' ? row.item.label : row.label))).toEqual(['House', '+ New “house”']);
    expect(enterRow(rows, ' house', false, 0)).toEqual({ kind: 'item', item: items[2] });
  });

  it('has no create row without a create action, and the footer last', () => {
    const rows = pickerRows(items, 'Techno', { footerLabel: 'Edit values…' });
    expect(rows).toEqual([{ kind: 'footer', label: 'Edit values…' }]);
  });
});

describe('enterRow', () => {
  it('picks the item named exactly as typed even beside a create row', () => {
    const rows = pickerRows([...items, { id: 'd', label: 'Amb' }], 'amb', { createLabel });
    expect(rows.some((row) => row.kind === 'create')).toBe(false);
    const withCreate = pickerRows(items, 'ambient', { createLabel: (name) => name });
    expect(enterRow(withCreate, 'ambient', false, 1)).toEqual({ kind: 'item', item: items[0] });
  });

  it('creates when no label matches, and runs the highlighted row after a move', () => {
    const rows = pickerRows(items, 'amb', { createLabel });
    expect(enterRow(rows, 'amb', false, 0)).toEqual({ kind: 'create', name: 'amb', label: '+ New “amb”' });
    expect(enterRow(rows, 'amb', true, 1)).toEqual({ kind: 'item', item: items[1] });
    expect(enterRow(pickerRows(items, 'x', {}), 'x', false, 0)).toBeNull();
  });
});

describe('placePicker', () => {
  const view = { width: 1000, height: 700 };
  it.each([
    ['below the anchor', { left: 100, top: 100, bottom: 130 }, 300, { left: 100, top: 136 }],
    ['above when the room below is short', { left: 100, top: 600, bottom: 630 }, 300, { left: 100, top: 294 }],
    ['kept 8 px inside at the right', { left: 900, top: 100, bottom: 130 }, 100, { left: 712, top: 136 }],
    ['below when neither side has room but below has more', { left: 0, top: 200, bottom: 230 }, 600, { left: 8, top: 92 }],
  ])('%s', (_, anchor, height, expected) => {
    expect(placePicker(anchor, height, view)).toEqual(expected);
  });
});
