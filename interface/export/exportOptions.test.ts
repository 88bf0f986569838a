import { beforeEach, describe, expect, it } from 'vitest';
import { installMemoryStorage, type MemoryStorage } from '../testing/memoryStorage';
import type { ExportColumn } from './exportColumns';
import { EXPORT_SETTINGS_KEY, defaultExportOptions, initialExportOptions, overlayStoredOptions, storeExportOptions } from './exportOptions';

const columns: ExportColumn[] = [
  { key: 'title', name: 'Title', group: 'track', locked: true },
  { key: 'num', name: '#', group: 'track' },
  { key: 'stage', name: 'Stage', group: 'track' },
];
const platforms = [
  { id: 'p1', hidden: false },
  { id: 'p2', hidden: true },
  { id: 'p3', hidden: false },
];
const defaults = defaultExportOptions('lists', ['l1'], columns, platforms);

describe('the remembered export options', () => {
  let storage: MemoryStorage;
  beforeEach(() => {
    storage = installMemoryStorage();
  });

  it('start from the Spreadsheet preset, the visible platforms, comma, the mark and the guard', () => {
    expect(defaults).toEqual({
      scope: 'lists',
      listIds: ['l1'],
      includeInProgress: false,
      fields: { title: true, num: true, stage: false },
      platformIds: ['p1', 'p3'],
      delimiter: ',',
      bom: true,
      guard: true,
    });
  });

  it.each([
    ['not JSON', '{"fields": '],
    ['a JSON array', '[1, 2]'],
    ['a JSON text', '"semicolon"'],
    ['null', 'null'],
  ])('read as the defaults when stored as %s', (_case, text) => {
    expect(overlayStoredOptions(defaults, text, platforms)).toEqual(defaults);
  });

  it('overlay the fields key by key and keep only stored values of the right type', () => {
    const stored = JSON.stringify({
      fields: { stage: true, num: 'yes' },
      delimiter: '|',
      bom: false,
      guard: 0,
      includeInProgress: true,
      scope: 'all',
      listIds: ['l9'],
    });
    expect(overlayStoredOptions(defaults, stored, platforms)).toEqual({
      ...defaults,
      fields: { title: true, num: true, stage: true },
      includeInProgress: true,
      bom: false,
    });
  });

  it.each([
    ['an array: catalogue order, existing ones only', ['p3', 'gone', 'p2', 7], ['p2', 'p3']],
    ['an empty array', [], []],
    ['not an array', 'p1', ['p1', 'p3']],
  ])('take the stored platforms when %s', (_case, platformIds, expected) => {
    const stored = JSON.stringify({ platformIds });
    expect(overlayStoredOptions(defaults, stored, platforms).platformIds).toEqual(expected);
  });

  it('are stored without scope and lists and come back for the next opener', () => {
    storeExportOptions({ ...defaults, delimiter: '\t', platformIds: ['p2'] });
    expect(JSON.parse(storage.getItem(EXPORT_SETTINGS_KEY)!)).toEqual({
      includeInProgress: false,
      fields: { title: true, num: true, stage: false },
      platformIds: ['p2'],
      delimiter: '\t',
      bom: true,
      guard: true,
    });
    expect(initialExportOptions('selection', [], columns, platforms)).toMatchObject({
      scope: 'selection',
      listIds: [],
      delimiter: '\t',
      platformIds: ['p2'],
    });
  });
});
