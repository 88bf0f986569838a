import { describe, expect, it } from 'vitest';
import { fileLabelOf, orderVersionFiles } from './trackFilesLabels';

describe('labels and order of a track’s files', () => {
  it('labels versions by what is left of their name, other kinds by their file stem', () => {
    expect(fileLabelOf({ path: '/m/Night Drive Kick.wav', kind: 'stem' }, ['Night Drive'])).toBe('Night Drive Kick');
    expect(fileLabelOf({ path: '/m/Night Drive 30s.wav', kind: 'version' }, ['Night Drive'])).toBe('30s');
  });

  it('puts version files first in version order, the others after as given', () => {
    const files = [
      { path: '/m/Night Drive Kick.wav', kind: 'stem' as const },
      { path: '/m/Night Drive - Zeta.wav', kind: 'version' as const },
      { path: '/m/Night Drive - Alpha.wav', kind: 'version' as const },
      { path: '/m/Master.wav', kind: 'master' as const },
      { path: '/m/Night Drive 60s.wav', kind: 'version' as const },
      { path: '/m/Night Drive.wav', kind: 'version' as const },
    ];
    expect(orderVersionFiles(files, ['Night Drive']).map((file) => file.path)).toEqual([
      '/m/Night Drive.wav',
      '/m/Night Drive 60s.wav',
      '/m/Night Drive - Alpha.wav',
      '/m/Night Drive - Zeta.wav',
      '/m/Night Drive Kick.wav',
      '/m/Master.wav',
    ]);
  });
});
