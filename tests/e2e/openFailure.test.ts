// The screen shown when the catalogue cannot be opened, in Chromium against
// the real host: a catalogue the test breaks, and one a newer build wrote;
// restoring a copy from the screen brings the catalogue back.
import { copyFileSync, existsSync, readdirSync, readFileSync, rmSync, statSync, truncateSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import type { App } from './support/app';
import { caseHosts } from './support/hostSuite';
import { askInPage } from './support/pageSocket';
import { nextAddress } from './support/restarts';
import { openViewsPage, screenshotsAtBothSizes, viewsBundle, type ViewsBundle } from './support/viewsPage';

const DB = 'sqlite:pemdro-tracks.db';
let bundle: ViewsBundle;
const hosts = caseHosts();

beforeAll(async () => {
  bundle = await viewsBundle();
}, 120_000);

/** A catalogue with one list of its own and one backup of it, in a home of its own; the host is stopped. */
async function catalogueWithBackup(extra: string[] = []): Promise<string> {
  const app = await hosts.launch();
  const page = await app.page();
  // The window's own start-up reads and checks finish first, so the catalogue is ours alone.
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  const written = await askInPage(page, [
    ['plugin:sql|load', { db: DB }],
    ['plugin:sql|execute', { db: DB, query: "INSERT INTO lists (id, name, sort_order) VALUES ('mine', 'My list', 2)", values: [] }],
  ]);
  expect(written.filter((answer) => answer.err)).toEqual([]);
  // A checkpoint is refused while the window's files check still reads; it is asked again.
  await expect
    .poll(async () => {
      const [, checkpoint] = await askInPage(page, [
        ['plugin:sql|load', { db: DB }],
        ['plugin:sql|execute', { db: DB, query: 'PRAGMA wal_checkpoint(TRUNCATE)', values: [] }],
      ]);
      return checkpoint.err ?? null;
    }, { timeout: 15_000 })
    .toBeNull();
  const answers = await askInPage(page, [
    ['plugin:sql|load', { db: DB }],
    ['backup_now', {}],
    ...extra.map((query): [string, Record<string, unknown>] => ['plugin:sql|execute', { db: DB, query, values: [] }]),
  ]);
  expect(answers.filter((answer) => answer.err)).toEqual([]);
  return hosts.quit(app);
}

async function failureScreen(app: App, origin = app.origin, token = app.token): Promise<Page> {
  const page = await openViewsPage(app.browser, origin, token, bundle);
  await page.getByRole('alertdialog', { name: 'quillmar couldn’t open your catalog' }).waitFor();
  return page;
}

describe('the catalogue-open failure screen', () => {
  it('explains a broken catalogue file and restores the last backup from it', async () => {
    const home = await catalogueWithBackup();
    const live = join(home, '.config/app.quillmar.desktop/pemdro-tracks.db');
    writeFileSync(live, Buffer.alloc(8192, 0x41));
    rmSync(`${live}-wal`, { force: true });
    rmSync(`${live}-shm`, { force: true });

    const app = await hosts.launch({ home });
    const page = await failureScreen(app);
    await page.getByRole('heading', { name: 'Your catalog didn’t open' }).waitFor();
    await page.getByText('Your tracks are safe — this is about opening the file, not your data.').waitFor();
    const main = page.getByRole('button', { name: /^Restore last backup · / });
    await main.waitFor();
    await page.getByRole('button', { name: 'Details' }).click();
    await page.getByText('The file couldn’t be read as a catalog.').waitFor();
    await page.getByText(join(home, '.config/app.quillmar.desktop'), { exact: true }).waitFor();
    await screenshotsAtBothSizes(page, 'open-failure');

    const restarted = nextAddress(app.process);
    await main.click();
    const address = await restarted;
    const after = await openViewsPage(app.browser, address.origin, address.token, bundle);
    await after.locator('[data-views-ready]').waitFor();
    const [, lists] = await askInPage(after, [
      ['plugin:sql|load', { db: DB }],
      ['plugin:sql|select', { db: DB, query: 'SELECT name FROM lists ORDER BY name', values: [] }],
    ]);
    expect(lists.ok).toEqual([{ name: 'Audio stocks' }, { name: 'My list' }]);
  });

  it('says a newer build made the catalogue, and an older copy brings it back', async () => {
    const home = await catalogueWithBackup([
      "INSERT INTO _migrations (version, description, success, checksum, execution_time) VALUES (30, 'from a newer build', 1, x'00', 0)",
    ]);
    const app = await hosts.launch({ home });
    const page = await failureScreen(app);
    await page.getByText('It was made by a newer version of quillmar — update the app, or restore an earlier copy.').waitFor();
    await page.getByRole('button', { name: 'Details' }).click();
    await page.getByText('This catalog was made by a newer version of quillmar.').waitFor();
    await page.getByText(/previously applied but is missing in the resolved migrations/).waitFor();

    // This launch's copy of the newer file is kept apart: the main button offers the older copy.
    const restarted = nextAddress(app.process);
    await page.getByRole('button', { name: /^Restore last backup · / }).click();
    const address = await restarted;
    const after = await openViewsPage(app.browser, address.origin, address.token, bundle);
    await after.locator('[data-views-ready]').waitFor();
  });

  it('keeps the good copy of a catalogue cut short over several launches and restores it', async () => {
    let home = await catalogueWithBackup();
    const live = join(home, '.config/app.quillmar.desktop/pemdro-tracks.db');
    const header = readFileSync(live).subarray(16, 18);
    const pageSize = header.readUInt16BE(0) === 1 ? 65536 : header.readUInt16BE(0);
    truncateSync(live, statSync(live).size - pageSize / 2);
    for (let launch = 0; launch < 3; launch += 1) home = await hosts.quit(await hosts.launch({ home }));

    const app = await hosts.launch({ home });
    const page = await failureScreen(app);
    const [listed] = await askInPage(page, [['list_backups', {}]]);
    expect(listed.ok).toEqual([expect.objectContaining({ intact: true })]);
    const restarted = nextAddress(app.process);
    await page.getByRole('button', { name: /^Restore last backup · / }).click();
    const address = await restarted;
    const after = await openViewsPage(app.browser, address.origin, address.token, bundle);
    await after.locator('[data-views-ready]').waitFor();
    const [, lists] = await askInPage(after, [
      ['plugin:sql|load', { db: DB }],
      ['plugin:sql|select', { db: DB, query: "SELECT name FROM lists WHERE id = 'mine'", values: [] }],
    ]);
    expect(lists.ok).toEqual([{ name: 'My list' }]);
    // Five launches of a real host, one after another.
  }, 240_000);

  it('says so when no automatic copy can be opened by this build', async () => {
    const home = await catalogueWithBackup([
      "INSERT INTO _migrations (version, description, success, checksum, execution_time) VALUES (30, 'from a newer build', 1, x'00', 0)",
    ]);
    // The only copy listed is one a newer build took.
    const folder = join(home, '.config/app.quillmar.desktop');
    for (const name of readdirSync(join(folder, 'backups'))) rmSync(join(folder, 'backups', name), { recursive: true, force: true });
    const copy = join(folder, 'backups', 'pemdro-tracks-1700000000-studio.a1b2.db');
    copyFileSync(join(folder, 'pemdro-tracks.db'), copy);
    if (existsSync(join(folder, 'pemdro-tracks.db-wal'))) copyFileSync(join(folder, 'pemdro-tracks.db-wal'), `${copy}-wal`);

    const app = await hosts.launch({ home });
    const page = await failureScreen(app);
    await page
      .getByText('None of the automatic copies can be opened by this version of quillmar. If you have another on a USB stick or in a cloud folder, open it.')
      .waitFor();
    await page.getByRole('button', { name: 'Open a backup file…' }).first().waitFor();
    expect(await page.getByRole('button', { name: /^Restore last backup · / }).count()).toBe(0);
  });

  it('shows the problem in plain words when a restore fails', async () => {
    const home = await catalogueWithBackup();
    const live = join(home, '.config/app.quillmar.desktop/pemdro-tracks.db');
    writeFileSync(live, 'not a catalogue');
    const app = await hosts.launch({ home });
    const page = await failureScreen(app);
    const backups = join(home, '.config/app.quillmar.desktop/backups');
    const restoreLast = page.getByRole('button', { name: /^Restore last backup · / });
    await restoreLast.waitFor();
    // The copy vanishes after the screen listed it.
    rmSync(backups, { recursive: true, force: true });
    await restoreLast.click();
    await page.getByRole('alert').getByText('Couldn’t restore — that copy isn’t there any more. Try another copy below.').waitFor();
  });
});
