// The settings window against the real host: the remembered tab, the
// Platforms tab with its undo steps, vocabularies, own fields, checks, and
// the open-source notices.
import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { hostSuite } from './support/hostSuite';
import { select, sql } from './support/catalogSql';
import { screenshotsAtBothSizes } from './support/viewsPage';
import { shippedDebianPackages } from '../../tools/licences.mjs';

const suite = hostSuite('.pq-sidebar', { usageDeclined: true });

/** The main window over a fresh catalogue of two lists, three platforms, four tracks and two releases. */
async function mainWindow(): Promise<Page> {
  const page = await suite.mainWindow();
  await sql(
    page,
    'DELETE FROM tracks',
    'DELETE FROM releases',
    "DELETE FROM lists WHERE id NOT IN ('stocks')",
    "DELETE FROM platform_groups WHERE id <> 'default-group'",
    'DELETE FROM platforms',
    "INSERT INTO lists (id, name, sort_order) VALUES ('beats', 'Beats', 2)",
    "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p1', 'AudioJungle', 'AJ', 0, 'default-group'), ('p2', 'Pond5', 'P5', 1, 'default-group'), ('p3', 'Artlist', 'AL', 2, 'default-group')",
    "INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p1', 0), ('stocks', 'p2', 1), ('beats', 'p3', 0)",
    "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stocks', 'catalog'), ('t2', 'Storm', 'stocks', 'catalog'), ('t3', 'Drift', 'beats', 'catalog'), ('t4', 'Loose', NULL, 'catalog')",
    "INSERT INTO track_platform_status (track_id, platform_id, status) VALUES ('t1', 'p2', 'uploaded'), ('t2', 'p2', 'pending'), ('t1', 'p1', 'uploaded')",
    "INSERT INTO releases (id, title, released_by) VALUES ('r1', 'First album', 'p2'), ('r2', 'Second album', 'p2'), ('r3', 'Other', 'p1')",
  );
  await page.evaluate(() => localStorage.removeItem('pq.settingsTab'));
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  return page;
}

async function openSettings(page: Page, tab?: string): Promise<void> {
  await page.locator('.pq-settings').click();
  await page.locator('.settings-card').waitFor();
  if (tab) await page.locator(`.settings-rail-tab[data-tab="${tab}"]`).click();
}

const currentTab = (page: Page) => page.locator('.settings-rail-tab.is-current').getAttribute('data-tab');
const undoMessage = (page: Page) => page.locator('.undo-card-message').textContent();
const flash = (page: Page) => page.locator('.pq-flash').textContent();

describe('the settings window', () => {
  it('opens again at the tab picked last, and at Files when the stored tab is gone', async () => {
    const page = await mainWindow();
    await openSettings(page, 'checks');
    await page.keyboard.press('Escape');
    await page.locator('.settings-card').waitFor({ state: 'detached' });
    await openSettings(page);
    expect(await currentTab(page)).toBe('checks');
    await page.locator('.settings-scrim').click({ position: { x: 5, y: 5 } });
    await page.locator('.settings-card').waitFor({ state: 'detached' });

    await page.evaluate(() => localStorage.setItem('pq.settingsTab', 'gone'));
    await openSettings(page);
    expect(await currentTab(page)).toBe('files');
  });

  it('draws every tab at the window’s two sizes', async () => {
    const page = await mainWindow();
    await openSettings(page);
    for (const tab of await page.locator('.settings-rail-tab').evaluateAll((tabs) => tabs.map((tab) => tab.getAttribute('data-tab')!))) {
      await page.locator(`.settings-rail-tab[data-tab="${tab}"]`).click();
      await page.locator(`[data-tab-body="${tab}"]`).waitFor();
      await screenshotsAtBothSizes(page, `settings-${tab}`);
      await page.setViewportSize({ width: 1440, height: 900 });
    }
  });

  it('keeps Escape typed in a text field inside the window', async () => {
    const page = await mainWindow();
    await openSettings(page, 'you');
    await page.getByRole('textbox', { name: 'Artist name' }).click();
    await page.keyboard.press('Escape');
    expect(await page.locator('.settings-card').count()).toBe(1);
  });

  it('names each line of Your details in its value’s placeholder, abbreviations kept in capitals', async () => {
    const page = await mainWindow();
    // The default lines come back only when no lines are stored.
    await sql(page, "DELETE FROM app_state WHERE key = 'pq.yourDetails'");
    await page.evaluate(() => localStorage.removeItem('pq.yourDetails'));
    await page.reload();
    await page.locator('.pq-main[aria-busy="false"]').waitFor();
    await openSettings(page, 'you');
    const placeholders = page.locator('.settings-detail-value').evaluateAll((inputs) => inputs.map((input) => input.getAttribute('placeholder')));
    expect(await placeholders).toEqual(['Your artist name', 'Your legal name', 'Your publisher', 'Your PRO', 'Your writer IPI', 'Your publisher IPI']);
  });
});

describe('the Platforms tab', () => {
  it('adds Music Vine with the code MV, renames, hides and removes it, and undo brings its statuses back', async () => {
    const page = await mainWindow();
    await openSettings(page, 'platforms');
    await page.getByRole('button', { name: '+ Add platform' }).click();
    await page.getByRole('textbox', { name: 'New platform name' }).fill('Music Vine');
    await page.keyboard.press('Enter');
    await expect.poll(() => flash(page)).toBe('“Music Vine” added — in Full Catalog. Add it to a list to track it there.');
    const code = page.getByRole('textbox', { name: 'Code for Music Vine' });
    expect(await code.inputValue()).toBe('MV');
    const [{ id }] = await select<{ id: string }>(page, "SELECT id FROM platforms WHERE name = 'Music Vine'");

    // An empty code is refused and the old one shown again.
    await code.fill('');
    await page.keyboard.press('Tab');
    await expect.poll(() => code.inputValue()).toBe('MV');

    const name = page.getByRole('textbox', { name: 'Name of Music Vine' });
    await name.fill('Music Vine Pro');
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: 'Hide platform' }).last().click();
    await expect.poll(() => select(page, `SELECT name, hidden FROM platforms WHERE id = '${id}'`)).toEqual([{ name: 'Music Vine Pro', hidden: 1 }]);

    await sql(page, `INSERT INTO track_platform_status (track_id, platform_id, status) VALUES ('t1', '${id}', 'uploaded'), ('t3', '${id}', 'rejected')`);
    await page.locator(`.settings-platform[data-platform="${id}"]`).getByRole('button', { name: 'Remove platform' }).click();
    await expect.poll(() => undoMessage(page)).toBe('Removed “Music Vine Pro”. Its statuses went with it.');
    expect(await select(page, `SELECT COUNT(*) AS n FROM track_platform_status WHERE platform_id = '${id}'`)).toEqual([{ n: 0 }]);

    await page.locator('.undo-card-button').click();
    await expect
      .poll(() => select(page, `SELECT track_id, status FROM track_platform_status WHERE platform_id = '${id}' ORDER BY track_id`))
      .toEqual([
        { track_id: 't1', status: 'uploaded' },
        { track_id: 't3', status: 'rejected' },
      ]);
    await page.locator(`.settings-platform[data-platform="${id}"]`).waitFor();
  });

  it('says how many releases lost the platform, and undo links both again', async () => {
    const page = await mainWindow();
    await openSettings(page, 'platforms');
    await page.locator('.settings-platform[data-platform="p2"]').getByRole('button', { name: 'Remove platform' }).click();
    await expect.poll(() => undoMessage(page)).toBe('Removed “Pond5”. Its statuses went with it, and 2 releases lost “Released by”.');
    expect(await select(page, 'SELECT id, released_by FROM releases ORDER BY id')).toEqual([
      { id: 'r1', released_by: null },
      { id: 'r2', released_by: null },
      { id: 'r3', released_by: 'p1' },
    ]);
    await page.locator('.undo-card-button').click();
    await expect.poll(() => select(page, 'SELECT id, released_by FROM releases ORDER BY id')).toEqual([
      { id: 'r1', released_by: 'p2' },
      { id: 'r2', released_by: 'p2' },
      { id: 'r3', released_by: 'p1' },
    ]);
    expect(await select(page, "SELECT track_id, status FROM track_platform_status WHERE platform_id = 'p2' ORDER BY track_id")).toEqual([
      { track_id: 't1', status: 'uploaded' },
      { track_id: 't2', status: 'pending' },
    ]);
  });

  it('drags a group above another by its header and a platform into it, saving the whole order', async () => {
    const page = await mainWindow();
    await sql(page, "INSERT INTO platform_groups (id, name, sort_order) VALUES ('rights', 'Rights', 1)", "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('q1', 'BMI', 'BMI', 0, 'rights')");
    await openSettings(page, 'platforms');
    const drag = async (from: string, to: string) => {
      const start = (await page.locator(from).boundingBox())!;
      const end = (await page.locator(to).boundingBox())!;
      await page.mouse.move(start.x + start.width / 2, start.y + start.height / 2);
      await page.mouse.down();
      for (let step = 1; step <= 10; step++) {
        await page.mouse.move(start.x + start.width / 2 + ((end.x - start.x) * step) / 10, start.y + start.height / 2 + ((end.y + end.height / 2 - start.y - start.height / 2) * step) / 10);
      }
      await page.mouse.up();
    };
    await drag('.settings-group[data-group="rights"] .settings-count', '.settings-group[data-group="default-group"] .settings-count');
    await expect.poll(() => select(page, 'SELECT id FROM platform_groups ORDER BY sort_order')).toEqual([{ id: 'rights' }, { id: 'default-group' }]);
    // The groups' slide into their new places ends first: the row stops moving.
    const rowTop = () => page.locator('.settings-platform[data-platform="p3"]').evaluate((row) => row.getBoundingClientRect().top);
    let last = NaN;
    await expect.poll(async () => last === (last = await rowTop())).toBe(true);
    await drag('.settings-platform[data-platform="p3"] .settings-grip', '.settings-platform[data-platform="q1"]');
    await expect.poll(() => select(page, "SELECT group_id FROM platforms WHERE id = 'p3'")).toEqual([{ group_id: 'rights' }]);
    expect(await select(page, "SELECT id FROM platforms WHERE group_id = 'default-group' ORDER BY sort_order")).toEqual([{ id: 'p1' }, { id: 'p2' }]);
  });

  it('offers no group deletion with one group, and deletes an empty second group after asking', async () => {
    const page = await mainWindow();
    await openSettings(page, 'platforms');
    expect(await page.getByRole('button', { name: 'Delete group' }).count()).toBe(0);
    await page.getByRole('button', { name: '+ New group' }).click();
    await page.getByRole('textbox', { name: 'New group name' }).fill('Rights');
    await page.keyboard.press('Enter');
    await page.getByRole('textbox', { name: 'Rename Rights' }).waitFor();
    await page.getByRole('button', { name: 'Delete group' }).last().click();
    await page.getByText('Delete “Rights”? It has no platforms in it.').waitFor();
    await page.locator('.kit-dialog').getByRole('button', { name: 'Delete' }).click();
    await expect.poll(() => undoMessage(page)).toBe('Removed “Rights”.');
    expect(await select(page, 'SELECT COUNT(*) AS n FROM platform_groups')).toEqual([{ n: 1 }]);
  });
});

describe('the Vocabularies, Fields and Checks tabs', () => {
  it('refuses values already in Subgenre or already in Genre under another spelling', async () => {
    const page = await mainWindow();
    await page.evaluate(() => localStorage.removeItem('pq.vocabCustom'));
    await openSettings(page, 'vocab');
    const genre = page.locator('.settings-vocabulary[data-definition="genre"]');
    await genre.getByRole('button', { name: 'Expand list' }).click();
    const add = async (text: string) => {
      await genre.getByRole('button', { name: '+ Add value' }).click();
      await genre.getByRole('textbox', { name: 'Add values' }).fill(text);
      await page.keyboard.press('Enter');
    };
    await add('hip hop, Trap, Drill');
    await expect.poll(() => flash(page)).toBe('Added 2. Not added: “Trap” is already in Subgenre.');
    expect(JSON.parse((await page.evaluate(() => localStorage.getItem('pq.vocabCustom'))) ?? '{}').genre).toEqual(['hip hop', 'Drill']);
    await add('lofi chill beats');
    await expect.poll(() => flash(page)).toBe('Not added: “lofi chill beats” is already here as “Lofi / Chill Beats”.');
  });

  it('deletes an own field with its values on every track', async () => {
    const page = await mainWindow();
    await openSettings(page, 'fields');
    await page.getByRole('button', { name: '+ New field' }).click();
    await page.getByRole('textbox', { name: 'New field name' }).fill('Client');
    await page.keyboard.press('Enter');
    await page.getByRole('textbox', { name: 'Rename Client' }).waitFor();
    const fields = JSON.parse((await page.evaluate(() => localStorage.getItem('pq.trackFields'))) ?? '[]') as Array<{ id: string; name: string }>;
    const client = fields.find((field) => field.name === 'Client')!;
    await sql(page, `INSERT INTO track_attributes (track_id, list_id, value) VALUES ('t1', '${client.id}', 'Acme'), ('t3', '${client.id}', 'Beta'), ('t2', 'notes-kept', 'x')`);
    await page.getByRole('button', { name: 'Delete Client' }).click();
    await page.getByText('Delete “Client”? Its text is removed from every track.').waitFor();
    await page.locator('.kit-dialog').getByRole('button', { name: 'Delete' }).click();
    await page.getByRole('textbox', { name: 'Rename Client' }).waitFor({ state: 'detached' });
    expect(await select(page, `SELECT COUNT(*) AS n FROM track_attributes WHERE list_id = '${client.id}'`)).toEqual([{ n: 0 }]);
    expect(await select(page, "SELECT COUNT(*) AS n FROM track_attributes WHERE list_id = 'notes-kept'")).toEqual([{ n: 1 }]);
    // The fields reach the stored state after the dialog closes.
    const stored = () => select<{ value: string }>(page, "SELECT value FROM app_state WHERE key = 'pq.trackFields'").then((rows) => rows[0].value);
    await expect.poll(stored).not.toContain('Client');
  });

  it('deletes a check marked on three tracks and undo marks the same three again', async () => {
    const page = await mainWindow();
    await page.evaluate(() => localStorage.setItem('pq.trackChecks', JSON.stringify([{ id: 'mastered', name: 'Mastered', enabled: true, order: 0 }])));
    await sql(page, "INSERT INTO track_attributes (track_id, list_id, value) VALUES ('t1', 'mastered', '1'), ('t2', 'mastered', '1'), ('t4', 'mastered', '1')");
    await page.reload();
    await page.locator('.pq-main[aria-busy="false"]').waitFor();
    await openSettings(page, 'checks');
    await page.getByRole('button', { name: 'Delete Mastered' }).click();
    await page.getByText('Delete “Mastered”? It is marked done on 3 tracks, and those marks go with it.').waitFor();
    await page.locator('.kit-dialog').getByRole('button', { name: 'Delete' }).click();
    await expect.poll(() => undoMessage(page)).toBe('Deleted “Mastered”.');
    expect(await select(page, "SELECT COUNT(*) AS n FROM track_attributes WHERE list_id = 'mastered'")).toEqual([{ n: 0 }]);
    await page.locator('.undo-card-button').click();
    await expect.poll(() => select(page, "SELECT track_id FROM track_attributes WHERE list_id = 'mastered' ORDER BY track_id")).toEqual([{ track_id: 't1' }, { track_id: 't2' }, { track_id: 't4' }]);
    await page.getByRole('textbox', { name: 'Rename Mastered' }).waitFor();
  });
});

describe('the open-source notices', () => {
  it('list every npm package the page ships and every Debian package the program carries', async () => {
    const page = await mainWindow();
    await openSettings(page, 'about');
    await page.getByRole('button', { name: 'Show licenses' }).click();
    const dialog = page.getByRole('dialog', { name: 'Open-source licenses' });
    await dialog.getByText(/^\d+ libraries and one font\.$/).waitFor();
    const names = await dialog.locator('.settings-licence-name').allTextContents();

    const lock = JSON.parse(readFileSync('package-lock.json', 'utf8')) as { packages: Record<string, { dev?: boolean }> };
    const npm = Object.entries(lock.packages)
      .filter(([path, info]) => path !== '' && !info.dev)
      .map(([path]) => path.slice(path.lastIndexOf('node_modules/') + 'node_modules/'.length));
    const debian = shippedDebianPackages(readFileSync('tools/debian-packages.txt', 'utf8'));
    for (const name of ['react', 'react-dom', '@dnd-kit/core', 'libwebkit2gtk-4.1-0']) expect(names).toContain(name);
    expect(names.filter((name) => npm.includes(name)).sort()).toEqual([...npm].sort());
    expect(names.filter((name) => debian.includes(name)).sort()).toEqual([...debian].sort());
    expect(names).toContain('SQLite');
    expect(names.at(-1)).toBe('Montserrat');

    await dialog.getByRole('searchbox', { name: 'Find a library' }).fill('apache');
    await expect.poll(() => dialog.locator('.settings-licence-name').allTextContents()).toEqual(expect.arrayContaining(['libssl3']));
    await dialog.locator('.settings-licence-head').first().click();
    await dialog.getByRole('button', { name: 'Source' }).waitFor();
    await screenshotsAtBothSizes(page, 'settings-licences');
    // Escape clears the search first, then closes; the settings stay open.
    await page.keyboard.press('Escape');
    await expect.poll(() => dialog.getByRole('searchbox').inputValue()).toBe('');
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    expect(await page.locator('.settings-card').count()).toBe(1);
  });
});
