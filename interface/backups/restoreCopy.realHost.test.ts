// Restoring against the real host: copies that fail their checks change
// nothing, and a copy the host refuses after the connection was let go
// leaves only a restart.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { useCatalogSuite } from '../store/testing/catalogFixture';
import { requestBackup } from './backupCommands';
import type { BackupResult } from './copies';
import { restoreFromOpenFailure, restoreFromTab } from './restoreCopy';

const suite = useCatalogSuite();

/** A copy whose header passes the quick check while its pages are garbage. */
async function damagedCopy(): Promise<string> {
  const { entry } = await requestBackup<BackupResult>();
  const bytes = readFileSync(entry.path);
  bytes.fill(0x5a, 100);
  const path = join(suite.host.home, 'damaged.db');
  writeFileSync(path, bytes);
  return path;
}

describe('restoring a copy', () => {
  it.each([
    ['a missing file', () => join(suite.host.home, 'missing.db'), 'Nothing was restored — The file isn’t there any more.'],
    [
      'a text file',
      () => {
        const path = join(suite.host.home, 'notes.db');
        writeFileSync(path, 'x'.repeat(1024));
        return path;
      },
      'Nothing was restored — That isn’t a quillmar catalog.',
    ],
  ])('from the tab: %s is refused before anything is let go', async (_case, make, text) => {
    expect(await restoreFromTab(suite.db, make())).toEqual({ kind: 'not-restored', text });
    expect(await suite.db.select('SELECT COUNT(*) AS n FROM lists')).toEqual([{ n: 1 }]);
  });

  it('from the failure screen: the host’s refusal in plain words', async () => {
    expect(await restoreFromOpenFailure(join(suite.host.home, 'missing.db'))).toBe(
      'Couldn’t restore — that copy isn’t there any more. Try another copy below.',
    );
    expect(await restoreFromOpenFailure(await damagedCopy())).toBe(
      'Couldn’t restore that copy. Try another copy below, or restart your computer. (The copy is damaged: database disk image is malformed)',
    );
  });

  // Last: the catalogue connection is closed after it.
  it('from the tab: a copy the host refuses after the connection closed needs a restart', async () => {
    await suite.db.execute("INSERT INTO lists (id, name, sort_order) VALUES ('kept', 'Kept', 2)");
    const outcome = await restoreFromTab(suite.db, await damagedCopy());
    expect(outcome).toEqual({ kind: 'restart-required', reason: expect.stringMatching(/^The copy is damaged: /) });
    // The live catalogue is the one it was.
    const live = readFileSync(join(suite.host.configDir, 'pemdro-tracks.db'));
    expect(live.subarray(0, 15).toString()).toBe('SQLite format 3');
  });
});
