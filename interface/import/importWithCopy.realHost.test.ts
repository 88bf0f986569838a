// The Import button's sequence against a real host: the copy is taken before anything is written.
import { beforeEach, describe, expect, it } from 'vitest';
import { listBackups } from '../backups/backupCommands';
import { useCatalogSuite } from '../store/testing/catalogFixture';
import { emptyUsageQueue, queuedUsage } from '../usage/testing/queuedUsage';
import { importWithCopy } from './importWithCopy';
import type { ImportMapping } from './importTypes';

const suite = useCatalogSuite();

beforeEach(emptyUsageQueue);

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
    expect(copies.some((copy) => /before-import/.test(copy.name))).toBe(true);
  });

  it('answers the engine\'s refusal as the footer error', async () => {
    const outcome = await importWithCopy(suite.db, [['Title'], ['Rain']], { ...mapping, targets: [{ kind: 'skip' }] }, { fromWorkbook: true });
    expect(outcome).toEqual({ kind: 'error', text: 'No column is mapped to Title.' });
  });

  it.each([
    {
      case: 'a CSV file of two tracks',
      rows: [['Title'], ['Rain'], ['Snow']],
      fromWorkbook: false,
      targets: mapping.targets,
      events: [{ name: 'import_done', props: { kind: 'csv', rows: '1-75' }, n: 1 }],
    },
    {
      case: 'a workbook with no track rows',
      rows: [['Title']],
      fromWorkbook: true,
      targets: mapping.targets,
      events: [{ name: 'import_done', props: { kind: 'xlsx', rows: '0' }, n: 1 }],
    },
    {
      case: 'a mapping the engine refuses',
      rows: [['Title'], ['Rain']],
      fromWorkbook: true,
      targets: [{ kind: 'skip' as const }],
      events: [{ name: 'import_failed', props: { reason: 'other' }, n: 1 }],
    },
  ])('records how $case ended, with counts in ranges only', async ({ rows, fromWorkbook, targets, events }) => {
    await importWithCopy(suite.db, rows, { ...mapping, targets }, { fromWorkbook });
    expect(await queuedUsage()).toEqual(events);
  });
});
