import { describe, expect, it } from 'vitest';
import { templateAddPlan, uniqueTemplateName } from './templates';

const mixChecks = ['Check levels', 'Check mono', 'Leave headroom', 'Check phase', 'Compare with reference'];

describe('templateAddPlan', () => {
  it.each([
    { what: 'a template applied to an empty list', existing: [], template: mixChecks, add: mixChecks, skipped: 0 },
    { what: 'the same template applied twice', existing: mixChecks, template: mixChecks, add: [], skipped: 5 },
    { what: '"Mix" and "mix" count once', existing: [], template: ['Mix', 'mix'], add: ['Mix'], skipped: 0 },
    { what: 'texts already on the list, in another case', existing: [' check MONO '], template: ['Check mono', 'Stems'], add: ['Stems'], skipped: 1 },
  ])('$what', ({ existing, template, add, skipped }) => {
    expect(templateAddPlan(existing, template)).toEqual({ add, skipped });
  });
});

describe('uniqueTemplateName', () => {
  const taken = [
    { id: 'seed-template-1', name: 'Mix checks' },
    { id: 'b', name: 'Mix checks 2' },
    { id: 'c', name: 'Vocals' },
  ];
  it.each([
    ['Mix checks', 'Mix checks 3'],
    ['  vocals ', 'vocals 2'],
    ['Stems', 'Stems'],
  ])('%s becomes %s', (name, unique) => {
    expect(uniqueTemplateName(name, taken)).toBe(unique);
  });
});
