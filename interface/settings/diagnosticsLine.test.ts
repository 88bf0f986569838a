import { describe, expect, it } from 'vitest';
import { diagnosticsCatalogLine, type CatalogFacts } from './diagnosticsLine';

const facts: CatalogFacts = {
  tracks: 1204,
  platforms: 9,
  lists: 3,
  lastBackup: Date.UTC(2026, 2, 4, 23, 59, 41) / 1000,
  backupsKept: 15,
  journalMerge: 'merged',
  autoCheck: true,
  recent: '10:01:02 opened Settings · 10:01:05 pressed Back Up Now',
};

describe('the catalogue lines of the diagnostics', () => {
  it.each<[string, Partial<CatalogFacts>, string[]]>([
    [
      'a full catalogue',
      {},
      [
        'tracks: 1204 · platforms: 9 · lists: 3',
        'last backup: 2026-03-04 23:59 (15 kept)',
        'journal merge: merged',
        'updates: auto-check on',
        'recent: 10:01:02 opened Settings · 10:01:05 pressed Back Up Now',
      ],
    ],
    [
      'unknown numbers, no backup, nothing noted',
      { tracks: null, platforms: null, lists: 0, lastBackup: null, backupsKept: 0, journalMerge: 'not asked', autoCheck: false, recent: '' },
      ['tracks: ? · platforms: ? · lists: 0', 'last backup: none (0 kept)', 'journal merge: not asked', 'updates: auto-check off', 'recent: nothing noted this launch'],
    ],
  ])('%s', (_case, change, lines) => {
    expect(diagnosticsCatalogLine({ ...facts, ...change }).split('\n')).toEqual(lines);
  });
});
