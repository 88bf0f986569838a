// The backup wrappers reach their host commands with the arguments they take,
// and a refusal arrives as the command's error text.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { exportDatabase, getDataInfo, inspectCopy, listBackups, requestBackup, restoreBackup, setBackupFolder } from './backupCommands';
import { useCatalogSuite } from '../store/testing/catalogFixture';

const suite = useCatalogSuite();

describe('backup wrappers', () => {
  it('takes a copy with and without a reason and lists it', async () => {
    await requestBackup();
    await requestBackup('before-import');
    const listed = JSON.stringify(await listBackups());
    expect(listed).toContain('pemdro-tracks');
    expect(await getDataInfo()).toBeTruthy();
  });

  it('exports the catalogue to the given file', async () => {
    const dest = join(suite.host.home, 'export.db');
    await exportDatabase(dest);
    expect(existsSync(dest)).toBe(true);
  });

  it.each([
    ['inspectCopy', () => inspectCopy('/nowhere/copy.db')],
    ['restoreBackup', () => restoreBackup('/nowhere/copy.db')],
    ['setBackupFolder', () => setBackupFolder('/proc/no-such-folder')],
  ])('%s rejects with the command\u2019s text', async (_name, call) => {
    const error = await call().then(
      () => null,
      (reason: unknown) => reason,
    );
    expect(typeof error).toBe('string');
    expect(String(error).length).toBeGreaterThan(0);
  });
});
