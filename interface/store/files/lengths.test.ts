import { describe, expect, it } from 'vitest';
import {
  durationsFromVersions,
  joinDurations,
  lengthsAgree,
  lengthsGrow,
  normalizedDurations,
  replacedLengthCount,
  splitDurations,
} from './lengths';

describe('lengths texts', () => {
  it.each([
    ['3:10; 0:30 / 1:00 and 2024-05-01', ['3:10', '0:30', '1:00']],
    ['3:10,,  2:00 | 45', ['3:10', '2:00', '45']],
    ['-', []],
    ['2024-05-01', []],
    ['', []],
  ])('splits %j into %j', (text, entries) => {
    expect(splitDurations(text)).toEqual(entries);
  });

  it('normalises to entries joined by ", ", or null when none is left', () => {
    expect(normalizedDurations('3:10; 0:30 / 1:00 and 2024-05-01')).toBe('3:10, 0:30, 1:00');
    expect(normalizedDurations(' - ')).toBeNull();
    expect(normalizedDurations('2024-05-01')).toBeNull();
    expect(joinDurations(['1:00', '0:30'])).toBe('1:00, 0:30');
  });

  it.each([
    ['3:10', '3:11', true],
    ['3:10', '3:12', false],
    ['3:10', '3:09', true],
    ['190', '3:11', true],
    ['1:00:00', '60:01', true],
    ['3:10, 0:30', '0:31, 3:10', true],
    ['3:10, 3:11', '3:10', true],
    ['3:10', '3:10, 0:30', false],
    ['2x30s', '2x30s', true],
    ['2x30s', '2x31s', false],
    ['', '', true],
    ['', '3:10', false],
  ])('%j and %j agree: %s', (a, b, agree) => {
    expect(lengthsAgree(a, b)).toBe(agree);
    expect(lengthsAgree(b, a)).toBe(agree);
  });

  it('grows only with at least as many entries that disagree', () => {
    expect(lengthsGrow('3:10, 0:30, 1:00', '3:10, 0:30')).toBe(false);
    expect(lengthsGrow('3:10, 0:30, 1:00', '3:10, 0:30, 1:00, 0:15')).toBe(true);
    expect(lengthsGrow('3:10', '3:11')).toBe(false);
    expect(lengthsGrow('3:10', '')).toBe(false);
    expect(lengthsGrow(null, '2:00')).toBe(true);
  });

  it('counts the entries a replacement would drop', () => {
    expect(replacedLengthCount('3:10, 0:30', '')).toBe(0);
    expect(replacedLengthCount('3:10, 0:30', '0:30, 3:11')).toBe(0);
    expect(replacedLengthCount('3:10, 0:30', '2:00')).toBe(2);
  });
});

describe('lengths from version files', () => {
  const names = ['Night Drive'];
  const file = (path: string, durationSecs: number | null, extra: { kind?: 'version' | 'stem'; cloud?: boolean } = {}) => ({
    path,
    kind: extra.kind ?? ('version' as const),
    durationSecs,
    cloud: extra.cloud,
  });

  it('lists the versions in version order, rounded, zeros and other kinds left out', () => {
    expect(
      durationsFromVersions(
        [
          file('/m/Night Drive Underscore.wav', 181.6),
          file('/m/Night Drive Kick.wav', 200, { kind: 'stem' }),
          file('/m/Night Drive.wav', 189.4),
          file('/m/Night Drive Loop.wav', 0),
          file('/m/Night Drive 30s.wav', 30.2),
        ],
        names,
      ),
    ).toBe('3:09, 0:30, 3:02');
  });

  it('is empty while any version file is still in the cloud', () => {
    expect(durationsFromVersions([file('/m/Night Drive.wav', 189), file('/m/Night Drive 30s.wav', null, { cloud: true })], names)).toBe(
      '',
    );
    expect(
      durationsFromVersions([file('/m/Night Drive.wav', 189), file('/m/Night Drive Kick.wav', null, { kind: 'stem', cloud: true })], names),
    ).toBe('3:09');
  });
});
