import { describe, expect, it } from 'vitest';
import { orderVersionsByLengths, versionDisplayLabels, versionLabel, versionLengthsText } from './versionOrder';

const row = (id: string, duration: string | null, file: string | null = `${id}.wav`, label: string | null = null) => ({ id, duration, file, label });

describe('orderVersionsByLengths', () => {
  it.each([
    ['0:30 before 2:49 even when the rows come the other way', '0:30, 2:49', [row('full', '2:49'), row('cut', '0:30')], ['cut', 'full']],
    ['within a second counts', '2:50', [row('a', '0:30'), row('b', '2:49')], ['b', 'a']],
    ['two seconds off does not', '2:51', [row('a', '0:30'), row('b', '2:49')], ['a', 'b']],
    ['each row is taken once', '2:49, 2:49', [row('a', '2:49'), row('b', '2:49'), row('c', '0:10')], ['a', 'b', 'c']],
    ['an unreadable entry matches an equal text', '3m10', [row('a', '0:10'), row('b', '3m10')], ['b', 'a']],
    ['no text keeps the rows', null, [row('a', '0:10'), row('b', '0:20')], ['a', 'b']],
    ['rows without a length go after', '0:20', [row('a', null), row('b', '0:20')], ['b', 'a']],
  ])('%s', (_, text, rows, ids) => {
    expect(orderVersionsByLengths(text, rows).map((r) => r.id)).toEqual(ids);
  });
});

describe('versionLengthsText', () => {
  it.each([
    ['the rows in order', '0:30, 2:49', [row('a', '2:49'), row('b', '0:30')], '0:30, 2:49'],
    ['the stored text when no row has a length', '3:10', [row('a', null)], '3:10'],
    ['empty for nothing', null, [], ''],
  ])('%s', (_, text, rows, expected) => {
    expect(versionLengthsText(text, rows)).toBe(expected);
  });
});

describe('versionLabel', () => {
  it.each([
    ['the rest after the title', null, 'Night Drive - 30s.wav', 'Night Drive', '30s'],
    ['one pair of brackets unwrapped', null, 'Night Drive (Instrumental).wav', 'Night Drive', 'Instrumental'],
    ['the title alone is the main version', null, '12. Night Drive.wav', 'Night Drive', 'Main'],
    ['apostrophes inside the title words', null, "Don't Stop_Loop.wav", 'Dont Stop', 'Loop'],
    ['the stored label wins over the file', ' Alt Mix ', 'Night Drive.wav', 'Night Drive', 'Alt Mix'],
    ['no title words: the start text', null, 'Take 3.wav', '', 'Take 3'],
    ['title not found: the start text', null, 'Other Song 30s.wav', 'Night Drive', 'Other Song 30s'],
    ['a title touching letters is not found', null, 'Night Drivers.wav', 'Night Drive', 'Night Drivers'],
    ['an unrelated prefix keeps the start text', null, 'Demo for Bob Night Drive.wav', 'Night Drive', 'Demo for Bob Night Drive'],
    ['a prefix of version words gives the version label', null, 'Instrumental Night Drive.wav', 'Night Drive', 'Instrumental'],
    ['brackets and nothing after: the file name', null, 'Night Drive ().wav', 'Night Drive', 'Night Drive ().wav'],
  ])('%s', (_, label, file, title, expected) => {
    expect(versionLabel(label, file, title)).toBe(expected);
  });
});

describe('versionDisplayLabels', () => {
  it('gives a repeated label the file name in parentheses', () => {
    const labels = versionDisplayLabels(
      [row('a', null, 'Night Drive 30s.wav'), row('b', null, 'Night Drive 30s.mp3'), row('c', null, 'Night Drive.wav')],
      'Night Drive',
    );
    expect([...labels.values()]).toEqual(['30s', '30s (Night Drive 30s.mp3)', 'Main']);
  });

  it('falls back to "File" for a row with neither label nor file', () => {
    expect(versionDisplayLabels([row('a', null, null)], 'X').get('a')).toBe('File');
  });
});
