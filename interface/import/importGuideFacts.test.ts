// The guide's facts from the window: the list named as chosen, the first
// platform column with the words of titled rows only, and a list column
// before a field column.
import { describe, expect, it } from 'vitest';
import type { ImportCounts } from './importCounts';
import { importGuideFacts, type GuideFactsInput } from './importGuideFacts';
import type { MapContext } from './targets';

const context: MapContext = { platforms: [], vocabLists: [{ id: 'moods', name: 'Moods' }], textFields: [{ id: 'f1', name: 'Notes' }], checks: [], stageNames: [] };
const base: GuideFactsInput = {
  counts: { titleCols: [0], newTracks: 2, inCatalogue: 1 } as ImportCounts,
  dataRows: [
    ['Rain', 'live', 'calm', 'x'],
    ['', 'review', '', ''],
    ['Snow', 'live', 'dark', ''],
  ],
  targets: [
    { kind: 'track', key: 'title' },
    { kind: 'platform', name: 'Pond5', platformId: null },
    { kind: 'vocab', listId: 'moods' },
    { kind: 'field', fieldId: 'f1' },
  ],
  context,
  lists: [{ id: 'stocks', name: 'Audio stocks', sortOrder: 0, archived: false, color: null }],
  listChoice: { listId: 'stocks' },
  policy: 'skip',
  titleIndex: 0,
  undone: 1,
  headerOf: (column) => ['Title', 'Pond5', 'Mood', 'Notes'][column],
};

describe('importGuideFacts', () => {
  it('tells the list, the platform words of titled rows and the list column', () => {
    expect(importGuideFacts(base)).toEqual({
      newTracks: 2,
      listName: '“Audio stocks”',
      inCatalogue: 1,
      policy: 'skip',
      titleColumn: 'Title',
      platform: { index: 1, column: 'Pond5', name: 'Pond5', pairs: [{ word: 'live', status: 'Live' }] },
      list: { index: 2, column: 'Mood', name: 'Moods', kind: 'list' },
      yellow: 1,
    });
  });

  it('names a new list, and falls back to a field column without a list column or a platform', () => {
    const facts = importGuideFacts({ ...base, listChoice: { newName: 'Trailers' }, targets: [base.targets[0], { kind: 'skip' }, { kind: 'skip' }, base.targets[3]] });
    expect([facts.listName, facts.platform, facts.list]).toEqual(['“Trailers”', null, { index: 3, column: 'Notes', name: 'Notes', kind: 'field' }]);
  });

  it('has no title column and no words when nothing goes to Title', () => {
    const facts = importGuideFacts({ ...base, titleIndex: -1 });
    expect([facts.titleColumn, facts.platform?.pairs]).toEqual([null, []]);
  });
});
