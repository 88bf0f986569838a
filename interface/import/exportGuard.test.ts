import { describe, expect, it } from 'vitest';
import { removeExportGuard, removeExportGuards } from './exportGuard';

describe('removeExportGuard', () => {
  it.each([
    ["'=SUM(A1)", '=SUM(A1)'],
    ["'+1", '+1'],
    ["'-5", '-5'],
    ["'@home", '@home'],
    ["'\tindented", '\tindented'],
    ["'\rreturn", '\rreturn'],
    ["'", "'"],
    ["'quoted'", "'quoted'"],
    ["''=x", "''=x"],
    ['=plain', '=plain'],
    ['', ''],
  ])('%j -> %j', (cell, read) => {
    expect(removeExportGuard(cell)).toBe(read);
  });

  it('reads every cell of a sheet', () => {
    expect(removeExportGuards([["'=1", 'a'], ["'-2"]])).toEqual([['=1', 'a'], ['-2']]);
  });
});
