import { describe, expect, it } from 'vitest';
import { analyseSheet } from './analyseSheet';
import { columnReasons, initialMapping, windowRows } from './importSetup';
import type { MapContext } from './targets';

const context: MapContext = {
  platforms: [{ id: 'p5', name: 'Pond5', code: 'P5' }],
  vocabLists: [{ id: 'genre', name: 'Genre' }],
  textFields: [],
  checks: [],
  stageNames: [],
};

describe('the mapping a sheet opens with', () => {
  it.each([
    {
      name: 'every column recognised: no column to look at',
      rows: [['Title', 'Pond5', 'Genre'], ['Rain', 'live', 'Ambient'], ['Dusk', 'review', 'Rock']],
      walk: [],
    },
    {
      name: 'yes/no marks under a name that is no platform',
      rows: [['Title', 'Mastered', 'Pond5'], ['Rain', 'TRUE', 'live'], ['Dusk', 'FALSE', 'live'], ['Fog', 'TRUE', 'live']],
      walk: [1],
    },
    {
      name: 'a column without a header that holds values',
      rows: [['Title', ''], ['Rain', 'x1'], ['Dusk', 'x2']],
      walk: [1],
    },
  ])('$name', ({ rows, walk }) => {
    const analysis = analyseSheet(rows, context, 0);
    const state = initialMapping(analysis, context);
    expect(state.walk).toEqual(walk);
    expect(state.targets).toEqual(analysis.columns.map((column) => column.suggestion));
  });

  it('takes the apostrophe off guarded cells before anything reads them', () => {
    const { rows } = windowRows([['Title', 'Notes'], ["'=SUM(A1)", "'+1 more"], ["'", "'@home"]]);
    expect(rows).toEqual([['Title', 'Notes'], ['=SUM(A1)', '+1 more'], ["'", '@home']]);
  });
});

describe('the reason of a platform-list column', () => {
  it('names every word that is no platform of the catalogue, a preset too, once one word is unknown even as a preset', () => {
    const rows = [['Title', 'Platforms'], ['Rain', 'MyOwnSite, Bandcamp, Pond5'], ['Dusk', 'Bandcamp']];
    const analysis = analyseSheet(rows, context, 0);
    const reasons = columnReasons(analysis, context, initialMapping(analysis, context));
    expect(reasons[1]).toEqual({ code: 'listWords', words: ['MyOwnSite', 'Bandcamp'] });
  });
});
