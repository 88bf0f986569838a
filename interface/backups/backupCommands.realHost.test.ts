// The backup wrappers reach their host commands with the arguments they take,
// answer what the commands answer, and a refusal arrives as the command's text.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { exportDatabase, getDataInfo, inspectCopy, listBackups, requestBackup, restoreBackup, setBackupFolder } from './backupCommands';
import { useCatalogSuite } from '../store/testing/catalogFixture';

const suite = useCatalogSuite();

describe('backup wrappers', () => {
  // First in the file: the host started on a fresh home, so this copy is its first.
  it('takes a copy, lists it and counts it in the data info', async () => {
    const { entry } = await requestBackup<{ entry: { name: string }; mirrored: boolean }>();
    expect(entry).toMatchObject({ place: 'local', intact: true });
    expect(entry.name).toMatch(/^pemdro-tracks-\d+-[a-z0-9]+(\.[0-9a-f]{4})?\.db$/);
    expect(await listBackups()).toEqual([entry]);
    expect(await getDataInfo()).toMatchObject({
      count: 1,
      launch_error: null,
      folder: null,
      folder_ok: false,
      last_backup: entry,
    });
  });

  it('takes a copy with a reason', async () => {
    const before = await listBackups<unknown[]>();
    const { entry } = await requestBackup<{ entry: unknown }>('before-import');
    const after = await listBackups<unknown[]>();
    expect(after).toHaveLength(before.length + 1);
    expect(after).toContainEqual(entry);
  });

  it('exports the catalogue to the given file', async () => {
    const dest = join(suite.host.home, 'export.db');
    await exportDatabase(dest);
    expect(existsSync(dest)).toBe(true);
  });

  it.each([
    ['inspectCopy', () => inspectCopy('/nowhere/copy.db'), 'The file isn\u2019t there any more.'],
    ['restoreBackup', () => restoreBackup('/nowhere/copy.db'), 'The file isn\u2019t there any more.'],
    ['setBackupFolder', () => setBackupFolder('/proc/no-such-folder'), 'That folder isn\u2019t there.'],
  ])('%s rejects with the command\u2019s text', async (_name, call, text) => {
    await expect(call()).rejects.toBe(text);
  });
});
