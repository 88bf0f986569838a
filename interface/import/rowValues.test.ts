import { describe, expect, it } from 'vitest';
import { inferDividerYears } from './rowValues';

describe('inferDividerYears', () => {
  it('dates the rows under each divider by the divider before them', () => {
    const rows = [['Before', '1'], ['', '2019'], ['Rain', '1'], ['Snow', '2'], ['', 'Year 2020'], ['Hail', '1'], ['Fog', '2']];
    expect(inferDividerYears(rows, [0], 1)).toEqual([null, null, 2019, 2019, null, 2020, 2020]);
  });

  it('gives the rows before a restart of the numbers the year before', () => {
    const rows = [['', '2021'], ['A', '11'], ['B', '12'], ['C', '1'], ['D', '2']];
    expect(inferDividerYears(rows, [0], 1)).toEqual([null, 2020, 2020, 2021, 2021]);
    expect(inferDividerYears(rows, [0], -1)).toEqual([null, 2021, 2021, 2021, 2021]);
  });

  it('leaves a sheet without dividers undated', () => {
    expect(inferDividerYears([['Rain'], ['Snow']], [0], -1)).toEqual([null, null]);
  });
});
