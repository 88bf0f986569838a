// The column popover against the real host: a platform-list column decided
// word by word, a name column given a second platform, and a yellow column
// sent elsewhere from the full list; each imported and read back.
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { select, sql } from './support/catalogSql';
import { importSuite, openImport, seedForImport, SHOTS as shots, writeSheet } from './support/importing';

const suite = importSuite('quillmar-import-popover-');
const picked = suite.picked;

/** The import catalogue with the platform Artlist beside Pond5. */
async function mainWindow(size?: { width: number; height: number }): Promise<Page> {
  const page = await suite.mainWindow(size);
  await seedForImport(page);
  await sql(page, "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('art', 'Artlist', 'ART', 2, 'default-group')");
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  return page;
}

/** Imports with the button and waits for the window to give way to the undo card. */
async function importNow(page: Page): Promise<void> {
  await page.locator('.ic-import').click();
  await page.locator('.ic-window').waitFor({ state: 'detached' });
  await page.locator('.undo-card').waitFor();
}

const popover = (page: Page) => page.locator('.ic-popover');
const option = (page: Page, label: string) => popover(page).locator('.ic-option', { has: page.locator('.ic-option-label', { hasText: new RegExp(`^${label}$`) }) });
const phraseOf = async (page: Page, column: number) => ((await page.locator('.ic-phrase').nth(column).textContent()) ?? '').replace(/\s+/g, ' ').trim();

/** Each track's status and name on a platform, by title. */
async function statusesOn(page: Page, platform: string): Promise<Array<[string, string, string | null]>> {
  const rows = await select<{ title: string; status: string; name: string | null }>(
    page,
    `SELECT t.title, s.status, s.name_on_platform AS name FROM track_platform_status s JOIN tracks t ON t.id = s.track_id
     JOIN platforms p ON p.id = s.platform_id WHERE p.name = '${platform}' AND t.id <> 't1' ORDER BY t.title`,
  );
  return rows.map((row) => [row.title, row.status, row.name]);
}

describe('the column popover', () => {
  it('decides a platform list word by word: what listing means, a word that is a platform you have, a new one', async () => {
    const page = await mainWindow();
    writeSheet(picked, [
      ['Title', 'Where'],
      ['Dawn', 'Pond5; Zorktunes'],
      ['Dusk', 'Musicbed - live; Pond5'],
      ['Noon', 'Zorktunes'],
      ['Eve', 'Pond5'],
    ]);
    await openImport(page);
    expect(await page.locator('.ic-col-head').nth(1).getAttribute('class')).toContain('is-look');
    await page.locator('.ic-head-button').nth(1).click();

    const zork = popover(page).locator('.ic-word[role="group"][aria-label="Zorktunes"]');
    // The platforms you have wait behind one chip.
    expect(await zork.locator('.ic-chip').allTextContents()).toEqual(['New platform', 'Skip this word', 'Same as one you have']);
    await zork.locator('.ic-chip', { hasText: 'Same as one you have' }).click();
    const yours = zork.locator('[role="group"][aria-label="Platforms you have"]');
    expect(await yours.locator('.ic-chip').allTextContents()).toEqual(['Pond5', 'Artlist']);
    await page.screenshot({ path: join(shots, 'import-popover-words-1440.png') });
    await yours.locator('.ic-chip', { hasText: 'Pond5' }).click();
    expect(await yours.count()).toBe(0);
    expect(await zork.locator('.ic-chip.is-on').textContent()).toBe('Same as Pond5');

    // Musicbed is no platform here yet, though a known name.
    await popover(page).locator('.ic-word[role="group"][aria-label="Musicbed"] .ic-chip', { hasText: 'New platform' }).click();
    const listed = popover(page).locator('[role="group"][aria-label="Listed here means"]');
    expect(await listed.locator('.ic-chip.is-on').textContent()).toBe('Live');
    await listed.locator('.ic-chip', { hasText: 'Review' }).click();
    expect(await listed.locator('.ic-chip.is-on').textContent()).toBe('Review');
    // Every unknown word decided: the column is done.
    await expect.poll(async () => page.locator('.ic-col-head').nth(1).getAttribute('class')).not.toContain('is-look');

    await page.keyboard.press('Escape');
    await importNow(page);
    expect(await statusesOn(page, 'Pond5')).toEqual([
      ['Dawn', 'pending', null],
      ['Dusk', 'pending', null],
      ['Eve', 'pending', null],
      ['Noon', 'pending', null],
    ]);
    // A word's own mark outweighs what listing means.
    expect(await statusesOn(page, 'Musicbed')).toEqual([
      ['Dawn', 'not_marked', null],
      ['Dusk', 'uploaded', null],
      ['Eve', 'not_marked', null],
      ['Noon', 'not_marked', null],
    ]);
    expect((await select(page, "SELECT name FROM platforms WHERE name = 'Zorktunes'")).length).toBe(0);
  });

  it('gives a name column a second platform and takes one away, the popover staying open', async () => {
    const page = await mainWindow();
    writeSheet(picked, [
      ['Title', 'Pond5', 'Pond5 title'],
      ['Dawn', 'live', 'Dawn (short cut)'],
      ['Dusk', 'review', ''],
    ]);
    await openImport(page);
    expect(await phraseOf(page, 2)).toBe('becomes the name on Pond5');
    await page.locator('.ic-head-button').nth(2).click();
    const say = async (label: string) => (await option(page, label).locator('.ic-option-say').textContent()) ?? '';
    expect([await say('Name on Pond5'), await say('Name on Artlist')]).toEqual(['this column', 'add to this column']);
    // The column's only platform cannot be taken away.
    expect(await option(page, 'Name on Pond5').isDisabled()).toBe(true);

    await option(page, 'Name on Artlist').click();
    expect(await popover(page).count()).toBe(1);
    expect(await phraseOf(page, 2)).toBe('becomes the name on 2 platforms');
    expect([await say('Name on Pond5'), await say('Name on Artlist')]).toEqual(['remove', 'remove']);
    await option(page, 'Name on Pond5').click();
    expect(await phraseOf(page, 2)).toBe('becomes the name on Artlist');
    expect([await say('Name on Pond5'), await say('Name on Artlist')]).toEqual(['add to this column', 'this column']);
    await option(page, 'Name on Pond5').click();
    expect(await phraseOf(page, 2)).toBe('becomes the name on 2 platforms');
    await page.screenshot({ path: join(shots, 'import-popover-names-1440.png') });

    await page.keyboard.press('Escape');
    await importNow(page);
    expect(await statusesOn(page, 'Pond5')).toEqual([
      ['Dawn', 'uploaded', 'Dawn (short cut)'],
      ['Dusk', 'pending', null],
    ]);
    // A name without a status column leaves the status as it was.
    expect(await statusesOn(page, 'Artlist')).toEqual([['Dawn', 'not_marked', 'Dawn (short cut)']]);
  });

  it('lists a target picked from the full list first among a yellow column’s choices', async () => {
    const page = await mainWindow({ width: 1040, height: 640 });
    writeSheet(picked, [
      ['Title', 'BPM', 'Genre'],
      ['Dawn', '90', 'Ambient'],
      ['Dusk', 'fast', 'Piano'],
    ]);
    await openImport(page);
    await page.locator('.ic-look-button').click();
    expect(await popover(page).locator('.ic-option .ic-option-label').first().textContent()).toBe('Keep as BPMSuggested');
    await option(page, 'Something else…').click();
    await popover(page).locator('.ic-search').fill('Notes');
    await option(page, 'Notes').click();
    // The only yellow column done: the popover closes and the focus goes to Import.
    await popover(page).waitFor({ state: 'detached' });
    // The focus moves in the commit after the popover goes.
    await expect.poll(() => page.evaluate(() => document.activeElement?.classList.contains('ic-import'))).toBe(true);
    expect(await phraseOf(page, 1)).toBe('becomes Notes');

    await page.locator('.ic-head-button').nth(1).click();
    const labels = await popover(page).locator('.ic-option .ic-option-label').allTextContents();
    expect(labels.slice(0, 3)).toEqual(['Becomes Notes', 'Keep as BPMSuggested', 'Make it a text field']);
    expect(await popover(page).locator('.ic-option .ic-option-say').first().textContent()).toBe('Picked from the full list.');
    // The note still counts what BPM would not read.
    expect(await popover(page).locator('.ic-pop-note').textContent()).toBe('1 cell isn’t a BPM number. It comes in empty.');
    await page.screenshot({ path: join(shots, 'import-popover-picked-1040.png') });

    await page.keyboard.press('Escape');
    await importNow(page);
    const tracks = await select<{ title: string; bpm: number | null; notes: string | null }>(page, "SELECT title, bpm, notes FROM tracks WHERE id <> 't1' ORDER BY title");
    expect(tracks.map((track) => [track.title, track.bpm, track.notes])).toEqual([
      ['Dawn', null, '90'],
      ['Dusk', null, 'fast'],
    ]);
  });
});
