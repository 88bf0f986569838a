import { describe, expect, it } from 'vitest';
import { plannedBoardStages, planImportReleases } from './importPlans';
import type { ImportMapping } from './importTypes';
import type { ImportTarget } from './targets';

const t = (key: string) => ({ kind: 'track', key }) as ImportTarget;

function mapping(targets: ImportTarget[], onDuplicate: ImportMapping['onDuplicate'] = 'skip'): ImportMapping {
  return {
    targets,
    listId: 'stocks',
    onDuplicate,
    onNumberCollision: 'keep',
    titleFrom: [0],
    headerRow: 0,
    listWords: new Map(),
    mapContext: { platforms: [], vocabLists: [], textFields: [] },
  };
}

describe('planImportReleases', () => {
  const rows = [
    ['Rain', 'Night EP', '', '1'],
    ['Snow', 'Night EP | Single', '', '2'],
    ['rain', 'Night EP', '', '1'],
    ['Old', 'Old Album', '', '3'],
    ['Fog', '', '999', '4'],
    ['Hail', 'Known', '', '5'],
  ];
  const targets = [t('title'), t('release'), t('upc'), t('catalogNumber')];
  const existing = [{ id: 'k', title: 'known', upc: null }];

  it.each([
    ['skip', { releases: 3, tracks: 3 }],
    ['fill', { releases: 4, tracks: 4 }],
    ['add', { releases: 4, tracks: 4 }],
  ] as const)('policy %s', (policy, planned) => {
    expect(planImportReleases(rows, mapping(targets, policy), new Set(['old']), existing)).toEqual(planned);
  });

  it('plans nothing without a release or code column', () => {
    expect(planImportReleases(rows, mapping([t('title')]), new Set(), [])).toEqual({ releases: 0, tracks: 0 });
  });
});

describe('plannedBoardStages', () => {
  it('lists each new stage once, over the rows that would be inserted', () => {
    const rows = [
      ['A', 'Vocals', 'in progress'],
      ['B', 'vocals', ''],
      ['C', 'Mix', ''],
      ['Old', 'Strings', ''],
      ['D', 'Сведение', ''],
      ['E', 'Recording', 'wip'],
    ];
    expect(plannedBoardStages(rows, mapping([t('title'), t('boardStage'), t('stage')]), ['Mix'], new Set(['old']))).toEqual(['Vocals', 'Recording']);
  });
});
