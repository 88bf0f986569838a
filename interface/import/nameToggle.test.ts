import { describe, expect, it } from 'vitest';
import { nameToggle } from './ColumnPopover';
import type { ImportTarget } from './targets';

type Alias = Extract<ImportTarget, { kind: 'alias' }>;
const pond: Alias = { kind: 'alias', name: 'Pond5', platformId: 'p5' };
const audio: Alias = { kind: 'alias', name: 'AudioJungle', platformId: 'aj' };
const fresh: Alias = { kind: 'alias', name: 'Beatsy', platformId: null };

describe('the platform options of a name column', () => {
  it.each<[string, Alias, Alias, { has: boolean; say: string; next: ImportTarget | null }]>([
    ['another platform is added', pond, audio, { has: false, say: 'add to this column', next: { kind: 'alias', name: 'Pond5', platformId: 'p5', also: [{ name: 'AudioJungle', platformId: 'aj' }] } }],
    ['a proposed new platform is added by its name', pond, fresh, { has: false, say: 'add to this column', next: { kind: 'alias', name: 'Pond5', platformId: 'p5', also: [{ name: 'Beatsy', platformId: null }] } }],
    ['the only platform stays', pond, pond, { has: true, say: 'this column', next: null }],
    ['one of several is removed, the next one leads', { ...pond, also: [{ name: 'AudioJungle', platformId: 'aj' }] }, pond, { has: true, say: 'remove', next: { kind: 'alias', name: 'AudioJungle', platformId: 'aj' } }],
  ])('%s', (_, current, option, expected) => {
    expect(nameToggle(current, option)).toEqual(expected);
  });
});
