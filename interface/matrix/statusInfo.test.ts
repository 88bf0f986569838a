import { describe, expect, it } from 'vitest';
import { quickToggleStatus, statusCycle, statusInfo } from './statusInfo';

describe('a plain click on a dot', () => {
  it.each([
    ['uploaded', 'not_uploaded'],
    ['not_uploaded', 'uploaded'],
    ['pending', 'uploaded'],
    ['rejected', 'uploaded'],
    ['not_marked', 'uploaded'],
    [undefined, 'uploaded'],
    [null, 'uploaded'],
  ] as const)('turns %s into %s', (current, next) => {
    expect(quickToggleStatus(current)).toBe(next);
  });
});

describe('the status vocabulary', () => {
  it('lists the five in order, each keeping its English label and class', () => {
    expect(statusCycle.map((status) => [statusInfo(status).english, statusInfo(status).className])).toEqual([
      ['Live', 'st-up'],
      ['To upload', 'st-todo'],
      ['Review', 'st-pending'],
      ['Reject', 'st-rej'],
      ['Not marked', 'st-unk'],
    ]);
  });
});
