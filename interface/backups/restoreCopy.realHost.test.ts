// Restoring against the real host: copies that fail their checks change
// nothing and are refused while the window still holds its catalogue, and
// the failure screen offers only a copy that passes them.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { useCatalogSuite } from '../store/testing/catalogFixture';
import { requestBackup } from './backupCommands';
import type { BackupResult } from './copies';
import { offeredCopies } from './offeredCopies';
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

  it('from the tab: damaged pages under a good header are refused before the connection is let go', async () => {
    const outcome = await restoreFromTab(suite.db, await damagedCopy());
    expect(outcome).toEqual({
      kind: 'not-restored',
      text: 'Nothing was restored — The copy is damaged: database disk image is malformed',
    });
    expect(await suite.db.select('SELECT COUNT(*) AS n FROM lists')).toEqual([{ n: 1 }]);
  });
});

describe('the copies the failure screen offers', () => {
  it('skips newer copies this build cannot open and offers the first good one', async () => {
    const { entry: good } = await requestBackup<BackupResult>();
    const broken = { ...good, name: 'damaged.db', path: await damagedCopy(), when: good.when + 60 };
    const gone = { ...good, name: 'gone.db', path: join(suite.host.home, 'gone.db'), when: good.when + 120 };
    const older = { ...good, when: good.when - 60 };
    expect(await offeredCopies([gone, broken, good, older])).toEqual({ newest: good, older: [older] });
    expect(await offeredCopies([gone, broken])).toEqual({ newest: null, older: [] });
  });
});
