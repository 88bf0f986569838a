// The Import button's sequence against a real host: the copy is taken before anything is written.
import { describe, expect, it } from 'vitest';
import { listBackups } from '../backups/backupCommands';
import { useCatalogSuite } from '../store/testing/catalogFixture';
import { importWithCopy } from './importWithCopy';
import type { ImportMapping } from './importTypes';

const suite = useCatalogSuite();

const mapping: ImportMapping = {
  targets: [{ kind: 'track', key: 'title' }],
  listId: 'stocks',
  onDuplicate: 'skip',
  onNumberCollision: 'keep',
  titleFrom: [0],
  headerRow: 0,
  listWords: new Map(),
  mapContext: { platforms: [], vocabLists: [], textFields: [] },
};

describe('importWithCopy', () => {
  it('takes the before-import copy, then imports', async () => {
    const copying: boolean[] = [];
    const outcome = await importWithCopy(suite.db, [['Title'], ['Rain'], ['Snow']], mapping, {
      fromWorkbook: false,
      onCopying: (on) => copying.push(on),
    });
    expect(copying).toEqual([true, false]);
    if (outcome.kind !== 'done') throw new Error(outcome.text);
    expect(outcome.result.inserted).toBe(2);
    const copies = await listBackups<Array<{ name: string }>>();
    expect(copies.map((copy) => copy.name)).toContain(outcome.copyName);
    expect(outcome.copyName).toMatch(/before-import/);
  });

  it('answers the engine\'s refusal as the footer error', async () => {
    const outcome = await importWithCopy(suite.db, [['Title'], ['Rain']], { ...mapping, targets: [{ kind: 'skip' }] }, { fromWorkbook: true });
    expect(outcome).toEqual({ kind: 'error', text: 'No column is mapped to Title.' });
  });
});
