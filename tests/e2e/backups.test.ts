// Backups end to end: the next launch of the host takes its own copy of the
// catalogue before any window opens it.
import { rmSync } from 'node:fs';
import { afterAll, describe, expect, it } from 'vitest';
import { startApp, type App } from './support/app';
import { askInPage } from './support/pageSocket';

const started: App[] = [];
let home = '';

afterAll(async () => {
  await Promise.all(started.map((app) => app.stop()));
  if (home) rmSync(home, { recursive: true, force: true });
});

async function launch(existingHome?: string): Promise<App> {
  const app = await startApp(existingHome ? { home: existingHome } : {});
  started.push(app);
  return app;
}

describe('backups', () => {
  it('copies the catalogue at the next launch, before any window opens it', async () => {
    const first = await launch();
    home = first.home;
    const [loaded] = await askInPage(await first.page(), [['plugin:sql|load', { db: 'sqlite:pemdro-tracks.db' }]]);
    expect(loaded.err).toBeUndefined();
    expect(first.logText()).not.toContain('launch backup');

    await first.stop({ keepHome: true });
    const second = await launch(home);
    await expect.poll(() => second.logText()).toContain('[quillmar::backups][INFO] launch backup: ok');
    const [listed] = await askInPage(await second.page(), [['list_backups', {}]]);
    expect(listed.ok).toEqual([expect.objectContaining({ place: 'local', intact: true })]);
  });
});
