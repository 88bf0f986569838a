import { describe, expect, it } from 'vitest';
import type { LicenceEntry } from '../../tools/licences.mjs';
import { libraryCount, matchingLicences } from './licenceSearch';

const entry = (name: string, licence: string, kind: LicenceEntry['kind'] = 'npm'): LicenceEntry => ({ name, version: '1', licence, source: '', kind, texts: [] });
const entries = [entry('react', 'MIT'), entry('libssl3', 'Apache-2.0', 'debian'), entry('tslib', '0BSD'), entry('Montserrat', 'OFL-1.1', 'font')];

describe('the licence search', () => {
  it.each([
    ['', ['react', 'libssl3', 'tslib', 'Montserrat']],
    ['  ', ['react', 'libssl3', 'tslib', 'Montserrat']],
    ['REACT', ['react']],
    ['apache', ['libssl3']],
    ['bsd', ['tslib']],
    ['s', ['libssl3', 'tslib', 'Montserrat']],
    ['gpl', []],
  ])('%j finds %j', (text, names) => {
    expect(matchingLicences(entries, text).map((found) => found.name)).toEqual(names);
  });

  it('counts libraries without the font', () => {
    expect(libraryCount(entries)).toBe(3);
  });
});
