import { describe, expect, it } from 'vitest';
import { keptCatalogPath } from './RestartRequiredDialog';

describe('keptCatalogPath', () => {
  it.each([
    [
      'Restoring: Permission denied. Your catalog as it was is saved at /home/u/.config/app.quillmar.desktop/backups/pemdro-tracks-1700000000-studio.a1b2-before-restore.db',
      '/home/u/.config/app.quillmar.desktop/backups/pemdro-tracks-1700000000-studio.a1b2-before-restore.db',
    ],
    ['Restoring: disk full. Your catalog as it was is saved at /tmp/my catalog.db', '/tmp/my catalog.db'],
    ['Restoring: disk full. Your catalog is back as it was.', null],
    ['The copy is damaged: file is not a database', null],
  ])('%j', (reason, path) => {
    expect(keptCatalogPath(reason)).toBe(path);
  });
});
