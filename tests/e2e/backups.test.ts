// Backups end to end: the next launch of the host takes its own copy of the
// catalogue before any window opens it.
import { describe, expect, it } from 'vitest';
import { caseHosts } from './support/hostSuite';
import { askInPage } from './support/pageSocket';

const hosts = caseHosts();

describe('backups', () => {
  it('copies the catalogue at the next launch, before any window opens it', async () => {
    const first = await hosts.launch();
    const [loaded] = await askInPage(await first.page(), [['plugin:sql|load', { db: 'sqlite:pemdro-tracks.db' }]]);
    expect(loaded.err).toBeUndefined();
    expect(first.logText()).not.toContain('launch backup');

    const second = await hosts.launch({ home: await hosts.quit(first) });
    await expect.poll(() => second.logText()).toContain('[quillmar::backups][INFO] launch backup: ok');
    const [listed] = await askInPage(await second.page(), [['list_backups', {}]]);
    expect(listed.ok).toEqual([expect.objectContaining({ place: 'local', intact: true })]);
  });
});
