import { describe, expect, it } from 'vitest';
import { templateAddPlan } from '../../store/tracks/templates';
import { oneLine, readFixTime, templateAppliedText } from './workTexts';

describe('a typed fix time', () => {
  it.each([
    { typed: '1.12', seconds: 72 },
    { typed: '90', seconds: 90 },
    { typed: '1:2:3', seconds: 3723 },
    { typed: ' ', seconds: 0 },
    { typed: '1:12', seconds: 72 },
    { typed: 'soon', seconds: null },
    { typed: '1:2:3:4', seconds: null },
    { typed: '-5', seconds: null },
  ])('"$typed" → $seconds', ({ typed, seconds }) => {
    expect(readFixTime(typed)).toBe(seconds);
  });
});

describe('a to-do text as one line', () => {
  it.each([
    { typed: 'Bass\ntoo loud', line: 'Bass too loud' },
    { typed: 'Bass  \r\n\n  too loud', line: 'Bass too loud' },
    { typed: 'Keep  two spaces', line: 'Keep  two spaces' },
    { typed: '\nLeading', line: ' Leading' },
  ])('$typed → "$line"', ({ typed, line }) => {
    expect(oneLine(typed)).toBe(line);
  });
});

describe('applying a template', () => {
  const mixChecks = ['Levels', 'Low end', 'Stereo width', 'Reference', 'Loudness'];

  it('a second time adds nothing and says all five are there', () => {
    const first = templateAddPlan([], mixChecks);
    const second = templateAddPlan(first.add, mixChecks);
    expect(second).toEqual({ add: [], skipped: 5 });
    expect(templateAppliedText('Mix checks', second.add.length, second.skipped)).toBe('All 5 items are already on the list.');
  });

  it('"Mix" and "mix" add one item', () => {
    const plan = templateAddPlan([], ['Mix', 'mix']);
    expect(plan).toEqual({ add: ['Mix'], skipped: 0 });
    expect(templateAppliedText('Stems', 1, 0)).toBe('Added 1 item from Stems.');
    expect(templateAddPlan(['MIX '], ['Mix', 'mix'])).toEqual({ add: [], skipped: 1 });
    expect(templateAppliedText('Stems', 0, 1)).toBe('The item is already on the list.');
  });

  it('names the skipped ones after the added', () => {
    expect(templateAppliedText('Mix checks', 3, 2)).toBe('Added 3 items from Mix checks. 2 were already on the list.');
  });
});
