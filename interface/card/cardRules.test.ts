import { describe, expect, it } from 'vitest';
import type { FieldRecord } from '../fields/placement';
import { bpmTyped, cardStatusRows, cardWorkSections, cardZoneLayout, groupStarts, numberInputWidth } from './cardRules';

const field = (key: string, zone: FieldRecord['zone'], enabled = true): FieldRecord => ({ key, name: key, head: key, kind: 'scalar', enabled, zone });
const fields = [field('platforms', 'distribution'), field('bpm', 'metadata'), field('off', 'metadata', false), field('versions', 'files'), field('codes', 'codes'), field('projectFolder', 'checks')];
const renders = (record: FieldRecord) => record.key !== 'projectFolder';

describe('the card’s zones', () => {
  it('shows every zone with something in it, all open, for a catalogue track', () => {
    expect(cardZoneLayout(fields, 'catalog', renders).map(({ zone, fields: shown, startsOpen }) => [zone, shown.map((f) => f.key), startsOpen])).toEqual([
      ['distribution', ['platforms'], true],
      ['metadata', ['bpm'], true],
      ['files', ['versions'], true],
      ['codes', ['codes'], true],
    ]);
  });

  it('has no Distribution for a track in progress, and only Files starts open', () => {
    expect(cardZoneLayout(fields, 'in_progress', renders).map(({ zone, startsOpen }) => [zone, startsOpen])).toEqual([
      ['metadata', false],
      ['files', true],
      ['codes', false],
    ]);
  });
});

describe('the status rows', () => {
  const platforms = [
    { id: 'p1', name: 'AudioJungle', groupId: 'stocks' },
    { id: 'p2', name: 'Pond5', groupId: 'stocks' },
    { id: 'p3', name: 'BMI', groupId: 'pros' },
  ];

  it('take a pending status first, then the stored row, else not marked', () => {
    const rows = cardStatusRows(platforms, [{ platformId: 'p1', status: 'pending', nameOnPlatform: 'Rain' }, { platformId: 'p2', status: 'rejected', nameOnPlatform: null }], { p2: 'uploaded' });
    expect(rows.map((row) => [row.platformId, row.status, row.nameOnPlatform])).toEqual([
      ['p1', 'pending', 'Rain'],
      ['p2', 'uploaded', null],
      ['p3', 'not_marked', null],
    ]);
    expect([...groupStarts(rows)]).toEqual([2]);
  });
});

describe('the work sections', () => {
  it.each([
    ['in_progress', { todo: 0, fix: 0 }, [{ id: 'todo', open: true }, { id: 'fix', open: true }]],
    ['catalog', { todo: 0, fix: 2 }, [{ id: 'fix', open: false }]],
    ['catalog', { todo: 0, fix: 0 }, []],
  ])('%s with %j', (stage, counts, sections) => {
    expect(cardWorkSections(stage, counts)).toEqual(sections);
  });
});

describe('what the inputs keep', () => {
  it.each([
    ['120', '120'],
    ['12a0 bpm', '120'],
    ['90-110', '90-110'],
    ['123456789', '1234567'],
  ])('BPM %j keeps %j', (typed, kept) => {
    expect(bpmTyped(typed)).toBe(kept);
  });

  it('makes the number input one wider than its text, four at least', () => {
    expect([numberInputWidth(''), numberInputWidth('PQ12'), numberInputWidth('PQ-0012')]).toEqual([4, 5, 8]);
  });
});
