import { describe, expect, it } from 'vitest';
import { frequentStatusWords, guideStep, guideStepIds, type GuideFacts, type GuideStepId } from './ImportGuideSteps';

const plain: GuideFacts = {
  newTracks: 3,
  listName: '“Stock”',
  inCatalogue: 0,
  policy: 'skip',
  titleColumn: 'Title',
  platform: null,
  list: null,
  yellow: 0,
};

describe('the guide steps that apply', () => {
  it.each<[string, Partial<GuideFacts>, GuideStepId[]]>([
    ['a sheet of titles only', {}, ['result', 'rows', 'head', 'import']],
    ['tracks already in the catalogue', { inCatalogue: 2 }, ['result', 'already', 'rows', 'head', 'import']],
    ['a platform and a list column', { platform: { index: 1, column: 'AS', name: 'AudioStock', pairs: [] }, list: { index: 2, column: 'Mood', name: 'Mood', kind: 'list' } }, ['result', 'rows', 'head', 'platform', 'list', 'import']],
    ['yellow columns', { yellow: 2 }, ['result', 'rows', 'head', 'yellow', 'pick', 'import']],
  ])('%s', (_, facts, ids) => {
    expect(guideStepIds({ ...plain, ...facts })).toEqual(ids);
  });
});

describe('what the steps say', () => {
  it.each<[string, GuideStepId, Partial<GuideFacts>, string]>([
    ['the result, plural', 'result', {}, 'The file has 3 new tracks. They go to the list “Stock”. Click Change list to pick another list or make a new one.'],
    ['the result, none new', 'result', { newTracks: 0 }, 'The file has no new tracks. The list for them is “Stock”. Click Change list to pick another list or make a new one.'],
    ['one track already there, filled', 'already', { inCatalogue: 1, policy: 'fill' }, '1 track from the file is already in your catalog. Right now its empty fields are filled in from the file. Click Change to skip it or to add it again.'],
    ['tracks already there, added again', 'already', { inCatalogue: 4, policy: 'add' }, '4 tracks from the file are already in your catalog. Right now they are added again as new tracks. Click Change to skip them or to fill in their empty fields.'],
    ['no name column', 'rows', { titleColumn: null }, 'These are the first rows of the file, as they are. Each row becomes a track. No column gives the name yet.'],
    [
      'a platform with its marks',
      'platform',
      { platform: { index: 1, column: 'Pond', name: 'Pond5', pairs: [{ word: 'yes', status: 'Live' }, { word: 'review', status: 'In review' }] } },
      'The Pond column became the platform Pond5. Your marks became its dots: yes is Live and review is In review. The same goes for every platform in the file.',
    ],
    ['a platform without marks', 'platform', { platform: { index: 1, column: 'Pond', name: 'Pond5', pairs: [] } }, 'The Pond column became the platform Pond5. Your marks became its dots. The same goes for every platform in the file.'],
    ['a field', 'list', { list: { index: 3, column: 'Notes', name: 'Notes', kind: 'field' } }, 'The Notes column became the Notes field on the track card.'],
    ['the last yellow column', 'pick', { yellow: 1 }, 'quillmar suggests an option and says why. Pick the right one, then click Finish. Any other column changes the same way: click its name.'],
    ['more yellow columns', 'pick', { yellow: 3 }, 'quillmar suggests an option and says why. Pick the right one, and Next column opens the next yellow column. Any other column changes the same way: click its name.'],
    ['import with yellow columns left', 'import', { yellow: 2 }, 'When no yellow columns are left, the button turns yellow. Click it, and the tracks appear in your catalog. You can open this guide again with the “?” button.'],
    ['import with every column worked out', 'import', {}, 'All columns are worked out. Click Import, and the tracks appear in your catalog. You can open this guide again with the “?” button.'],
  ])('%s', (_, id, facts, text) => {
    expect(guideStep(id, { ...plain, ...facts }).text).toBe(text);
  });

  it('points a column step at that column’s cells, cut to the sheet', () => {
    const step = guideStep('platform', { ...plain, platform: { index: 4, column: 'AS', name: 'AudioStock', pairs: [] } });
    expect(step.selector).toBe('.ic-table [data-col="4"]');
    expect(step.inSheet).toBe(true);
  });
});

describe('the most frequent status words of a platform column', () => {
  const label = (status: string) => status.toUpperCase();
  it.each<[string, string[], Array<{ word: string; status: string }>]>([
    ['two most frequent, as first written', ['yes', 'Yes', 'no', 'review', 'YES', 'review'], [{ word: 'yes', status: 'UPLOADED' }, { word: 'review', status: 'PENDING' }]],
    ['ties keep the order of the sheet', ['no', 'yes'], [{ word: 'no', status: 'NOT_UPLOADED' }, { word: 'yes', status: 'UPLOADED' }]],
    ['unknown words and empty cells are no marks', ['maybe', '', '  '], []],
  ])('%s', (_, cells, pairs) => {
    expect(frequentStatusWords(cells, label)).toEqual(pairs);
  });
});
