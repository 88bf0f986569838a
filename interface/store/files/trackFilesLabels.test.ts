import { describe, expect, it } from 'vitest';
import { fileLabelOf, orderVersionFiles, versionLabelOf, versionRank } from './trackFilesLabels';

describe('version labels and order', () => {
  it.each([
    ['Night Drive.wav', 'Main'],
    ['Night Drive 30s.wav', '30s'],
    ['night drive (Instrumental).wav', 'Instrumental'],
    ['Night Drive - Alt Mix.wav', 'Alt Mix'],
    ['Night Driver.wav', 'Night Driver'],
  ])('labels %j as %j', (file, label) => {
    expect(versionLabelOf(file, ['Night Drive'])).toBe(label);
  });

  it('labels other kinds by their file stem', () => {
    expect(fileLabelOf({ path: '/m/Night Drive Kick.wav', kind: 'stem' }, ['Night Drive'])).toBe('Night Drive Kick');
  });

  it('ranks Main, loops, cut-downs, then the rest', () => {
    expect(['Alt Mix', 'Loop 2', 'Main', '30s', 'Loop', 'No lead'].sort((a, b) => versionRank(a) - versionRank(b))).toEqual([
      'Main',
      'Loop',
      'Loop 2',
      '30s',
      'No lead',
      'Alt Mix',
    ]);
  });

  it('puts version files first in version order, the others after as given', () => {
    const files = [
      { path: '/m/Night Drive Kick.wav', kind: 'stem' as const },
      { path: '/m/Night Drive Zeta.wav', kind: 'version' as const },
      { path: '/m/Night Drive Alpha.wav', kind: 'version' as const },
      { path: '/m/Master.wav', kind: 'master' as const },
      { path: '/m/Night Drive 60s.wav', kind: 'version' as const },
      { path: '/m/Night Drive.wav', kind: 'version' as const },
    ];
    expect(orderVersionFiles(files, ['Night Drive']).map((file) => file.path)).toEqual([
      '/m/Night Drive.wav',
      '/m/Night Drive 60s.wav',
      '/m/Night Drive Alpha.wav',
      '/m/Night Drive Zeta.wav',
      '/m/Night Drive Kick.wav',
      '/m/Master.wav',
    ]);
  });
});
