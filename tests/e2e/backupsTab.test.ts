// The Backups tab in Chromium against the real host: backing up, the extra
// folder, saving and opening a copy, restoring with a restart, and a restore
// the host refuses once the connection is let go.
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { App } from './support/app';
import { caseHosts } from './support/hostSuite';
import { askInPage } from './support/pageSocket';
import { nextAddress } from './support/restarts';
import { openViewsPage, screenshotsAtBothSizes, viewsBundle, type ViewsBundle } from './support/viewsPage';

const DB = 'sqlite:pemdro-tracks.db';
let bundle: ViewsBundle;
let work = '';
const hosts = caseHosts();

beforeAll(async () => {
  work = mkdtempSync(join(tmpdir(), 'quillmar-backups-tab-'));
  bundle = await viewsBundle();
}, 120_000);

afterAll(() => {
  if (work) rmSync(work, { recursive: true, force: true });
});

const launch = (dialogPath: string) => hosts.launch({ env: { QUILLMAR_TEST_DIALOG_PATH: dialogPath } });

async function openTab(app: App, origin = app.origin, token = app.token): Promise<Page> {
  const page = await openViewsPage(app.browser, origin, token, bundle);
  await page.getByRole('button', { name: 'Back up now' }).waitFor();
  return page;
}

const lastFlash = (page: Page) => page.evaluate(() => window.viewsLog.at(-1) ?? null);

async function sql(page: Page, ...queries: string[]) {
  const answers = await askInPage(page, [['plugin:sql|load', { db: DB }], ...queries.map((query): [string, Record<string, unknown>] => ['plugin:sql|execute', { db: DB, query, values: [] }])]);
  expect(answers.filter((answer) => answer.err)).toEqual([]);
}

async function listNames(page: Page): Promise<string[]> {
  const [, answer] = await askInPage(page, [['plugin:sql|load', { db: DB }], ['plugin:sql|select', { db: DB, query: 'SELECT name FROM lists ORDER BY name', values: [] }]]);
  return (answer.ok as Array<{ name: string }>).map((row) => row.name);
}

describe('the Backups tab', () => {
  it('backs up now, then mirrors into the chosen folder, where one copy is one row in both places', async () => {
    const mirror = join(work, 'Cloud Backups');
    mkdirSync(mirror);
    const app = await launch(mirror);
    const page = await openTab(app);
    await page.getByText('No backup yet. One is taken every time quillmar starts.').waitFor();

    await page.getByRole('button', { name: 'Back up now' }).click();
    await expect.poll(() => lastFlash(page)).toBe('Backup saved on this computer.');
    await page.getByText(/^Last backup just now · /).waitFor();
    await expect.poll(() => page.locator('.backups-row').count()).toBe(1);

    await page.getByRole('button', { name: 'Choose folder…' }).click();
    await expect.poll(() => lastFlash(page)).toBe('Backups will also go to Cloud Backups. One is there now.');
    await page.getByText(`Also saved to ${mirror}`).waitFor();
    const rows = page.locator('.backups-row');
    // Taken within the same second as the first, the new copy replaces it under the same name.
    await expect.poll(() => rows.first().locator('.backups-row-place').textContent()).toBe('Both places');
    expect((await rows.locator('.backups-row-place').allTextContents()).slice(1)).toEqual(Array((await rows.count()) - 1).fill('This computer'));
    expect(readdirSync(mirror).filter((name) => name.endsWith('.db'))).toHaveLength(1);

    // Older copies from another computer, as a synced folder brings them.
    const backups = join(app.configDir, 'backups');
    const [copy] = readdirSync(backups).filter((name) => name.endsWith('.db'));
    for (let n = 0; n < 5; n++) copyFileSync(join(backups, copy), join(backups, `pemdro-tracks-${1_600_000_000 + n}-laptop.0f0f.db`));
    await page.getByRole('button', { name: 'Back up now' }).click();
    await expect.poll(() => lastFlash(page)).toBe('Backup saved — here and in your folder.');
    const total = readdirSync(backups).filter((name) => name.endsWith('.db')).length;
    await expect.poll(() => rows.count()).toBe(5);
    await page.getByRole('button', { name: `Show all ${total}` }).click();
    await expect.poll(() => rows.count()).toBe(total);
    expect(await rows.last().locator('.backups-row-when').textContent()).toMatch(/ · from laptop$/);
    await screenshotsAtBothSizes(page, 'backups-tab');
    await page.getByRole('button', { name: 'Show fewer' }).click();

    await page.getByRole('button', { name: 'Stop' }).click();
    await expect.poll(() => lastFlash(page)).toBe('Extra backups stopped. Nothing already saved was deleted.');
    await page.getByText('Backups stay on this computer only').waitFor();
  });

  it('saves a copy anywhere and restores it from the file, restarting onto the restored catalogue', async () => {
    const saved = join(work, 'kept copy.db');
    const app = await launch(saved);
    const page = await openTab(app);
    await sql(page, "INSERT INTO lists (id, name, sort_order) VALUES ('before', 'Before the copy', 2)");

    await page.getByRole('button', { name: 'Save a backup…' }).click();
    await expect.poll(() => lastFlash(page)).toBe('Backup saved. Bring it back with “Open a backup…”, here or on another computer.');
    expect(readFileSync(saved).subarray(0, 15).toString()).toBe('SQLite format 3');

    await sql(page, "INSERT INTO lists (id, name, sort_order) VALUES ('after', 'After the copy', 3)");
    await page.getByRole('button', { name: 'Open a backup…' }).click();
    const confirm = page.getByRole('alertdialog', { name: 'Restore a backup' });
    await confirm.getByText(/This file was checked and it is a quillmar catalog\./).waitFor();
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Cancel');
    await screenshotsAtBothSizes(page, 'backups-restore');

    const restarted = nextAddress(app.process);
    await confirm.getByRole('button', { name: 'Restore and restart' }).click();
    const address = await restarted;
    const after = await openTab(app, address.origin, address.token);
    expect(await listNames(after)).toEqual(['Audio stocks', 'Before the copy']);
    const copies = readdirSync(join(app.configDir, 'backups'));
    expect(copies.some((name) => name.endsWith('-before-restore.db'))).toBe(true);
  });

  it('refuses a copy with damaged pages under a good header before the window lets go of its catalogue', async () => {
    const damaged = join(work, 'damaged copy.db');
    const app = await launch(damaged);
    const page = await openTab(app);
    await page.getByRole('button', { name: 'Save a backup…' }).click();
    await expect.poll(() => lastFlash(page)).toMatch(/^Backup saved\./);
    // The header still passes the quick check; the pages behind it are garbage.
    const bytes = readFileSync(damaged);
    bytes.fill(0x5a, 100);
    writeFileSync(damaged, bytes);

    await page.getByRole('button', { name: 'Open a backup…' }).click();
    await expect.poll(() => lastFlash(page)).toBe('That file can’t be opened: The copy is damaged: database disk image is malformed');
    expect(await page.getByRole('alertdialog').count()).toBe(0);
    // The window still holds its catalogue.
    await sql(page, "INSERT INTO lists (id, name, sort_order) VALUES ('still', 'Still here', 4)");
    expect(await listNames(page)).toContain('Still here');
  });
});
