import { describe, expect, it } from 'vitest';
import { formatLanguage } from '../format/formatLanguage';
import { isInstalledNewer } from './installedCopy';
import { failedStage } from './installFailure';
import { megabytes, releaseDateText, releaseNotes, visiblePoints } from './releaseText';
import { busyStatusText, downloadShare, failureTexts } from './updateDialogTexts';

const en = formatLanguage('en');
const ru = formatLanguage('ru');

describe('the release date', () => {
  it.each([
    ['2026-03-02', en, '2 March 2026'],
    ['2026-03-02T10:00:00Z', en, '2 March 2026'],
    ['2026-03-02', ru, '2 марта 2026'],
    ['2026-12-31', en, '31 December 2026'],
    ['2026-13-01', en, null],
    ['March 2026', en, null],
    ['2026-3-2', en, null],
    [null, en, null],
  ])('%s', (date, language, expected) => {
    expect(releaseDateText(date, language)).toBe(expected);
  });
});

describe('the release notes', () => {
  it('splits paragraphs from points, trimming lines and dropping empty ones', () => {
    expect(releaseNotes('  Faster scans.  \n\n- One\r\n  - Two \n-not a point\n')).toEqual({
      paragraphs: ['Faster scans.', '-not a point'],
      points: ['One', 'Two'],
    });
    expect(releaseNotes('')).toEqual({ paragraphs: [], points: [] });
  });

  it('lists six points whole and cuts seven to five until shown all', () => {
    const points = (n: number) => Array.from({ length: n }, (_, i) => `point ${i + 1}`);
    expect(visiblePoints(points(6), false)).toHaveLength(6);
    expect(visiblePoints(points(7), false)).toHaveLength(5);
    expect(visiblePoints(points(7), true)).toHaveLength(7);
  });
});

describe('the download texts', () => {
  it.each([
    [0, 20_000_000, false, en, 'Backing up your catalog…'],
    [1_250_000, 20_000_000, false, en, 'Downloading… 1.3 MB of 20.0 MB'],
    [1_250_000, null, false, en, 'Downloading… 1.3 MB'],
    [1_250_000, 20_000_000, false, ru, 'Загрузка… 1,3 МБ из 20,0 МБ'],
    [20_000_000, 20_000_000, true, en, 'Installing… quillmar will restart by itself.'],
  ])('%d of %s', (done, total, installing, language, expected) => {
    expect(busyStatusText(done, total, installing, language)).toBe(expected);
  });

  it('shows a bar only while downloading with a known total, never past full', () => {
    expect(downloadShare(5, 10, false)).toBe(0.5);
    expect(downloadShare(15, 10, false)).toBe(1);
    expect(downloadShare(5, null, false)).toBeNull();
    expect(downloadShare(0, 10, false)).toBeNull();
    expect(downloadShare(10, 10, true)).toBeNull();
    expect(megabytes(999_999, ru)).toBe('1,0 МБ');
  });
});

describe('a failed install', () => {
  it.each([
    ['place: quillmar isn’t running from its install folder, so it can’t replace itself', 'place'],
    ['backup: The copy couldn’t be written to disk: No space left on device', 'backup'],
    ['install: signature: the download doesn’t match its signature', 'signature'],
    ['install: transfer closed with 100 bytes remaining to read', 'install'],
    ['No update to install — check again.', 'install'],
  ])('%s', (text, stage) => {
    expect(failedStage(text)).toBe(stage);
  });

  it('says what is as it was and counts the tries from the second', () => {
    expect(failureTexts('backup', '1.3.3', 1, en)).toEqual({
      title: 'Update stopped',
      head: 'Your catalog couldn’t be backed up, so nothing was installed.',
      body: 'Your catalog and quillmar 1.3.3 are as they were. Check there’s free space on the disk, then try again.',
      tries: null,
    });
    expect(failureTexts('install', null, 2, en)).toMatchObject({
      title: 'The update didn’t download',
      body: 'Your catalog and quillmar on this computer are as they were. Check your internet connection and try again, or get the new version from the site.',
      tries: 'Tried 2 times.',
    });
    expect(failureTexts('signature', '1.3.3', 1, en).head).toBe(
      'The download failed its signature check, so nothing was installed.',
    );
    // A copy outside its install folder is told where to update, not to check its connection.
    expect(failureTexts('place', '1.3.3', 1, en)).toEqual({
      title: 'This copy can’t update itself',
      head: 'Nothing was installed.',
      body: 'Your catalog and quillmar 1.3.3 are as they were. Move quillmar into your install folder and update it there, or get the new version from the site.',
      tries: null,
    });
  });
});

describe('the move prompt’s version test', () => {
  it.each([
    ['1.4.0', '1.3.3', true],
    [' 1.10.0 ', '1.9.9', true],
    ['1.3.3', '1.3.3', false],
    ['1.3.2', '1.3.3', false],
    ['1.4', '1.3.3', false],
    ['+1.4.0', '1.3.3', false],
    [null, '1.3.3', false],
    ['99999999999999999999.0.0', '1.3.3', true],
  ])('installed %s, running %s', (installed, running, expected) => {
    expect(isInstalledNewer(installed, running)).toBe(expected);
  });
});
