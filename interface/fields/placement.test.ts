import { beforeEach, describe, expect, it } from 'vitest';
import { installMemoryStorage } from '../testing/memoryStorage';
import { saveChecks } from './checks';
import { columnKeyForTextField, columnKeyForVocabulary } from './fieldKeys';
import { columnIndex, matrixColumns, placementOrder, readPlacement, resetFieldPlacement, setFieldOrder } from './placement';
import { onFieldsChanged } from './storedDefinitions';
import { newTextField, saveTextFields, loadTextFields } from './textFields';
import { loadVocabularies, newVocabulary, saveVocabularies } from './vocabularies';

let storage: Storage;
beforeEach(() => {
  storage = installMemoryStorage();
});

/** Zone → keys, in card order. */
function zones(): Record<string, string[]> {
  const byZone: Record<string, string[]> = {};
  for (const field of matrixColumns()) (byZone[field.zone] ??= []).push(field.key);
  return byZone;
}

const DEFAULT_ZONES = {
  distribution: ['platforms'],
  metadata: [
    'bpm',
    'musicalKey',
    'genresub',
    'mood',
    'attr:character',
    'usecase',
    'attr:instruments',
    'attr:vocals',
    'attr:energy',
    'attr:era',
    'tags',
    'desc',
    'notes',
  ],
  files: ['versions', 'stems', 'projectFolder', 'projectFile', 'versionsFolder'],
  codes: ['codes'],
};

describe('matrixColumns', () => {
  it('places every field by default from empty storage, and stores that placement', () => {
    expect(zones()).toEqual(DEFAULT_ZONES);
    expect(JSON.parse(storage.getItem('pq.fieldPlacement') ?? '{}').order).toEqual([
      'zone:distribution',
      'platforms',
      'zone:metadata',
      'bpm',
      'musicalKey',
      'genresub',
      'mood',
      'usecase',
      'tags',
      'desc',
      'notes',
      'zone:files',
      'versions',
      'stems',
      'projectFolder',
      'projectFile',
      'versionsFolder',
      'zone:codes',
      'codes',
      'zone:checks',
    ]);
  });

  it('puts checks in Checks and gives built-in fields their names and heads', () => {
    saveChecks([{ id: 'c1', name: 'Mastered', enabled: false, order: 0 }]);
    const fields = matrixColumns();
    expect(fields.at(-1)).toEqual({ key: 'check:c1', name: 'Mastered', head: 'Mastered', kind: 'check', enabled: false, zone: 'checks' });
    expect(fields.find((field) => field.key === 'desc')).toMatchObject({ name: 'Description', head: 'Desc.' });
    expect(fields.find((field) => field.key === 'genresub')).toMatchObject({ name: 'Genre / Subgenre', head: 'Genre' });
  });

  it('lands new own vocabularies after Use case, in their order, and own text fields last in Metadata', () => {
    const first = newVocabulary('Places');
    saveVocabularies([...loadVocabularies(), first]);
    const second = newVocabulary('Seasons');
    saveVocabularies([...loadVocabularies(), second]);
    const lyrics = newTextField('Lyrics');
    saveTextFields([...loadTextFields(), lyrics]);
    const metadata = zones().metadata;
    expect(metadata.slice(metadata.indexOf('usecase'), metadata.indexOf('usecase') + 7)).toEqual([
      'usecase',
      'attr:instruments',
      'attr:vocals',
      'attr:energy',
      'attr:era',
      `attr:${first.id}`,
      `attr:${second.id}`,
    ]);
    expect(metadata.at(-1)).toBe(`attr:${lyrics.id}`);
  });

  it.each([
    ['genre off', ['genre'], true],
    ['subgenre off', ['subgenre'], true],
    ['both off', ['genre', 'subgenre'], false],
  ])('with %s the genresub field is on: %s', (_, off, enabled) => {
    saveVocabularies(loadVocabularies().map((vocabulary) => ({ ...vocabulary, enabled: !off.includes(vocabulary.id) })));
    expect(matrixColumns().find((field) => field.key === 'genresub')?.enabled).toBe(enabled);
  });

  it.each([
    ['not JSON', '{{'],
    ['an object without order', '{"zones":[]}'],
    ['an order that is not a list', '{"order":"platforms"}'],
  ])('rebuilds the default over %s in pq.fieldPlacement', (_, text) => {
    storage.setItem('pq.fieldPlacement', text);
    expect(zones()).toEqual(DEFAULT_ZONES);
  });

  it('drops items that are not text, and sends attribute fields placed among checks to Metadata', () => {
    storage.setItem(
      'pq.fieldPlacement',
      JSON.stringify({ order: [7, 'attr:era', 'zone:codes', 'codes', 'bpm', null, 'zone:checks', 'attr:vocals', 'zone:nowhere', 'stems'] }),
    );
    const fields = matrixColumns();
    const zoneOf = (key: string) => fields.find((field) => field.key === key)?.zone;
    expect([zoneOf('attr:era'), zoneOf('bpm'), zoneOf('attr:vocals'), zoneOf('stems')]).toEqual(['metadata', 'codes', 'metadata', 'files']);
    expect(zones().codes).toEqual(['codes', 'bpm']);
  });

  it('puts a built-in field missing from the placement beside its neighbour', () => {
    setFieldOrder(['zone:metadata', 'genresub', 'bpm', 'tags', 'zone:files', 'versions']);
    const metadata = zones().metadata;
    expect(metadata.indexOf('musicalKey')).toBe(metadata.indexOf('bpm') + 1);
    expect(metadata.indexOf('mood')).toBe(metadata.indexOf('genresub') + 1);
  });
});

describe('the old flat order', () => {
  it('builds the first placement once, codes for isrc, iswc and upc, and is removed after use', () => {
    storage.setItem('pq.fieldOrder', JSON.stringify(['notes', 'isrc', 'upc', 'bpm', 'check:c1']));
    saveChecks([{ id: 'c1', name: 'Mixed', enabled: true, order: 0 }]);
    expect(zones().metadata.slice(0, 2)).toEqual(['notes', 'bpm']);
    expect(storage.getItem('pq.fieldOrder')).toBeNull();
    resetFieldPlacement();
    expect(zones()).toEqual({ ...DEFAULT_ZONES, checks: ['check:c1'] });
  });
});

describe('changing the order', () => {
  it('stores a new order and a reset, each with one notice', () => {
    let notices = 0;
    const stop = onFieldsChanged(() => (notices += 1));
    const fields = matrixColumns();
    const reversed = placementOrder([...fields].reverse());
    setFieldOrder(reversed);
    expect(readPlacement()).toEqual(reversed);
    expect(zones().metadata[0]).toBe('notes');
    resetFieldPlacement();
    stop();
    expect(notices).toBe(2);
    expect(zones()).toEqual(DEFAULT_ZONES);
    expect(storage.getItem('pq.fieldPlacement')).not.toBeNull();
  });

  it('gives each key its position', () => {
    const index = columnIndex();
    expect(index.get('platforms')).toBe(0);
    expect(index.get('codes')).toBe(matrixColumns().length - 1);
  });
});

describe('column keys', () => {
  it.each([
    ['genre', 'genresub'],
    ['subgenre', 'genresub'],
    ['mood', 'mood'],
    ['theme', 'usecase'],
    ['era', 'attr:era'],
    ['4b1d', 'attr:4b1d'],
  ])('vocabulary %s → %s', (id, key) => {
    expect(columnKeyForVocabulary(id)).toBe(key);
  });

  it.each([
    ['description', 'desc'],
    ['tags', 'tags'],
    ['notes', 'notes'],
    ['4b1d', 'attr:4b1d'],
  ])('text field %s → %s', (id, key) => {
    expect(columnKeyForTextField(id)).toBe(key);
  });
});
