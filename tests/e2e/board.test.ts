// The In progress board against the real host: seeding, dragging cards,
// marking ready with its questions, deleting a stage and adding tracks.
import { mkdtempSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { hostSuite } from './support/hostSuite';
import { select, sql } from './support/catalogSql';

const suite = hostSuite('.pq-main[aria-busy="false"]', { usageDeclined: true });
const { mainWindow } = suite;
const SHOTS = process.env.BOARD_SHOTS;
let folder = '';

beforeAll(async () => {
  folder = mkdtempSync(join(suite.app.home, 'quillmar-board-'));
  const page = await suite.app.page('');
  // The first window seeds the board; it finishes before the cases read it.
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  await page.close();
});

afterAll(() => {
  if (folder) rmSync(folder, { recursive: true, force: true });
});

async function showBoard(page: Page): Promise<void> {
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  await page.locator('.pq-board').click();
  await page.locator('.board-columns').waitFor();
}

const column = (page: Page, name: string) => page.locator('.board-column', { has: page.locator(`input[value="${name}"]`) });
const titlesIn = (page: Page, name: string) => column(page, name).locator('.board-card-title').allTextContents();

/** Three stages with fixed ids, two lists, and cards with keys in each stage. */
async function seedBoard(page: Page): Promise<void> {
  await sql(
    page,
    'DELETE FROM tracks',
    'DELETE FROM wip_stages',
    "DELETE FROM lists WHERE id NOT IN ('stocks')",
    "INSERT INTO lists (id, name, sort_order) VALUES ('beats', 'Beats', 2)",
    "INSERT INTO wip_stages (id, name, color, sort_order) VALUES ('s1', 'Sketch', 7, 1), ('s2', 'Build', 9, 2), ('s3', 'Polish', 11, 3)",
    "INSERT INTO tracks (id, title, list_id, stage, wip_stage_id, wip_sort, touched_at, added_at) VALUES " +
      "('a', 'Alpha', NULL, 'in_progress', 's1', 1, '2001-01-01 00:00:00', '2001-01-01 00:00:00'), " +
      "('b', 'Bravo', NULL, 'in_progress', 's1', 2, '2001-01-01 00:00:00', '2001-01-01 00:00:00'), " +
      "('c', 'Charlie', 'stocks', 'in_progress', 's1', 3, '2001-01-01 00:00:00', '2001-01-01 00:00:00'), " +
      "('d', 'Delta', 'stocks', 'in_progress', 's2', 1, '2001-01-01 00:00:00', '2001-01-01 00:00:00'), " +
      "('k', 'Keeper', 'stocks', 'catalog', NULL, NULL, '2001-01-01 00:00:00', '2001-01-01 00:00:00')",
    "UPDATE tracks SET catalog_no = '7' WHERE id = 'k'",
  );
}

/**
 * Drags a card onto the top edge of another (or its bottom edge), in small
 * steps as a hand would; `held` runs before the button is let go.
 */
async function drag(page: Page, from: string, onto: string, edge: 'top' | 'bottom' = 'top', held?: () => Promise<void>): Promise<void> {
  const start = (await page.locator(from).boundingBox())!;
  const box = (await page.locator(onto).boundingBox())!;
  const end = { ...box, y: edge === 'top' ? box.y : box.y + box.height - 8 };
  await page.mouse.move(start.x + start.width / 2, start.y + start.height / 2);
  await page.mouse.down();
  for (let step = 1; step <= 12; step++) {
    await page.mouse.move(
      start.x + start.width / 2 + ((end.x + end.width / 2 - start.x - start.width / 2) * step) / 12,
      start.y + start.height / 2 + ((end.y + 4 - start.y - start.height / 2) * step) / 12,
    );
  }
  await held?.();
  await page.mouse.up();
}

/** What the column shows from top to bottom: card titles, and "slot" where a drop would land. */
const columnPlaces = (page: Page, name: string) =>
  column(page, name)
    .locator('.board-card, .board-drop-slot')
    .evaluateAll((places) =>
      places
        .filter((place) => place.getClientRects().length > 0)
        .map((place) => (place.classList.contains('board-drop-slot') ? 'slot' : (place.querySelector('.board-card-title')?.textContent ?? ''))),
    );

describe('the In progress board', () => {
  it('a new catalogue starts with six stages and three templates; a second start adds nothing', async () => {
    const page = await mainWindow();
    const counts = async () => [
      (await select(page, 'SELECT COUNT(*) AS n FROM wip_stages'))[0]!.n,
      (await select(page, 'SELECT COUNT(*) AS n FROM todo_templates'))[0]!.n,
      (await select(page, 'SELECT COUNT(*) AS n FROM todo_template_items'))[0]!.n,
    ];
    expect(await counts()).toEqual([6, 3, 15]);
    await showBoard(page);
    expect(await counts()).toEqual([6, 3, 15]);
    expect(await page.locator('.board-column-head input').evaluateAll((inputs) => inputs.map((input) => (input as HTMLInputElement).value))).toEqual([
      'Idea',
      'Writing',
      'Arrangement',
      'Mix',
      'Master',
      'Waiting for feedback',
    ]);
    // The search box names the find key, as the Library's does.
    expect(await page.locator('.board-search').getAttribute('placeholder')).toBe('Search tracks…  (Ctrl + F)');
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/board-empty-1440.png` });
  });

  it('fits six stages beside the open sidebar in a window of 1440 × 900', async () => {
    const page = await mainWindow({ width: 1440, height: 900 });
    await sql(
      page,
      'DELETE FROM tracks',
      'DELETE FROM wip_stages',
      "INSERT INTO wip_stages (id, name, color, sort_order) VALUES ('s1', 'Idea', 7, 1), ('s2', 'Writing', 9, 2), ('s3', 'Arrangement', 10, 3), ('s4', 'Mix', 11, 4), ('s5', 'Master', 2, 5), ('s6', 'Waiting for feedback', 0, 6)",
    );
    await showBoard(page);
    expect(await page.locator('.pq-sidebar').isVisible()).toBe(true);
    const row = await page.locator('.board-columns').evaluate((element) => ({
      columns: element.querySelectorAll('.board-column').length,
      overflow: element.scrollWidth - element.clientWidth,
    }));
    expect(row).toEqual({ columns: 6, overflow: 0 });
  });

  it('two cards dragged to another stage keep their order in one undo step; a drop in the same place pushes none', async () => {
    const page = await mainWindow();
    await seedBoard(page);
    await showBoard(page);
    await column(page, 'Sketch').locator('.board-card', { hasText: 'Alpha' }).click({ modifiers: ['Control'] });
    await column(page, 'Sketch').locator('.board-card', { hasText: 'Charlie' }).click({ modifiers: ['Control'] });
    await expect.poll(() => page.locator('.board-selection-bar').textContent()).toContain('2 selected');
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/board-selection-1440.png` });
    await drag(page, '.board-card:has-text("Charlie")', '.board-card:has-text("Delta")', 'top', async () => {
      // The dragged cards fold away; a slot shows where they would land.
      await expect.poll(() => columnPlaces(page, 'Build')).toEqual(['slot', 'Delta']);
      expect(await columnPlaces(page, 'Sketch')).toEqual(['Bravo']);
      expect(await page.locator('.board-drag-preview').textContent()).toBe('Alpha2');
      if (SHOTS) await page.screenshot({ path: `${SHOTS}/board-drop-slot-1440.png` });
    });
    await expect.poll(() => titlesIn(page, 'Build')).toEqual(['Alpha', 'Charlie', 'Delta']);
    expect(await page.locator('.board-drop-slot').count()).toBe(0);
    // The board tells where the cards went; the window's drag context, which knows no stages, says nothing over it.
    const spoken = await page.locator('[aria-live]').allTextContents();
    expect(spoken).toContain('Dropped on the stage Build.');
    expect(spoken.filter((text) => text.includes('Nothing moved'))).toEqual([]);
    expect(await titlesIn(page, 'Sketch')).toEqual(['Bravo']);

    await page.keyboard.press('Control+z');
    await expect.poll(() => titlesIn(page, 'Sketch')).toEqual(['Alpha', 'Bravo', 'Charlie']);
    expect(await titlesIn(page, 'Build')).toEqual(['Delta']);
    expect(await select(page, "SELECT touched_at FROM tracks WHERE id IN ('a', 'c')")).toEqual([
      { touched_at: '2001-01-01 00:00:00' },
      { touched_at: '2001-01-01 00:00:00' },
    ]);

    // A card dropped back where it was moves nothing and leaves nothing to undo.
    await drag(page, '.board-card:has-text("Bravo")', '.board-card:has-text("Alpha")', 'bottom');
    await page.waitForTimeout(300);
    expect(await titlesIn(page, 'Sketch')).toEqual(['Alpha', 'Bravo', 'Charlie']);
    await page.keyboard.press('Control+z');
    await expect.poll(() => titlesIn(page, 'Build')).toEqual(['Delta']);
    expect(await titlesIn(page, 'Sketch')).toEqual(['Alpha', 'Bravo', 'Charlie']);
  });

  it('marking one unfiled card ready asks for the list, numbers it, opens the next card; undo puts place, date and working titles back', async () => {
    const page = await mainWindow();
    await seedBoard(page);
    await sql(
      page,
      "INSERT INTO track_title_history (id, track_id, platform_id, old_title) VALUES ('h1', 'a', NULL, 'First idea')",
      "UPDATE tracks SET catalog_date = '2001-01-01', year = 2001 WHERE id = 'a'",
    );
    await showBoard(page);
    await column(page, 'Sketch').locator('.board-card', { hasText: 'Alpha' }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Mark ready' }).click();
    await page.getByRole('alertdialog', { name: 'File into a list' }).waitFor();
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/board-file-into-list-1440.png` });
    // Unfiled is a choice too: the track still gets its number, so the note promises only where it stays.
    await page.getByRole('radio', { name: 'Unfiled' }).click();
    expect(await page.getByRole('alertdialog').locator('.kit-dialog-note').textContent()).toBe('Stays in Unfiled.');
    await page.getByRole('radio', { name: 'Beats' }).click();
    await page.getByRole('button', { name: 'Mark ready' }).click();
    await expect.poll(() => page.locator('body').textContent()).toContain('Marked ready — moved to the catalog. Next: Bravo');
    const [ready] = await select(page, "SELECT stage, list_id, catalog_no, catalog_date FROM tracks WHERE id = 'a'");
    expect(ready).toMatchObject({ stage: 'catalog', list_id: 'beats', catalog_no: '8' });
    expect(ready!.catalog_date).not.toBe('2001-01-01');
    expect(await select(page, "SELECT COUNT(*) AS n FROM track_title_history WHERE track_id = 'a'")).toEqual([{ n: 0 }]);

    await page.locator('.pq-main').click({ position: { x: 5, y: 5 } });
    await page.keyboard.press('Control+z');
    await expect.poll(() => titlesIn(page, 'Sketch')).toEqual(['Alpha', 'Bravo', 'Charlie']);
    expect(await select(page, "SELECT stage, list_id, catalog_no, catalog_date, wip_sort, touched_at FROM tracks WHERE id = 'a'")).toEqual([
      { stage: 'in_progress', list_id: null, catalog_no: null, catalog_date: '2001-01-01', wip_sort: 1, touched_at: '2001-01-01 00:00:00' },
    ]);
    expect(await select(page, "SELECT old_title FROM track_title_history WHERE track_id = 'a'")).toEqual([{ old_title: 'First idea' }]);
  });

  it('three cards with one name clash: one question, then one destructive step', async () => {
    const page = await mainWindow();
    await seedBoard(page);
    await sql(page, "UPDATE tracks SET title = 'Keeper', list_id = 'stocks' WHERE id IN ('b')", "UPDATE tracks SET list_id = 'stocks' WHERE id = 'a'");
    await showBoard(page);
    for (const title of ['Alpha', 'Keeper', 'Charlie']) await column(page, 'Sketch').locator('.board-card', { hasText: title }).click({ modifiers: ['Control'] });
    await page.locator('.board-selection-bar').getByRole('button', { name: 'Mark ready' }).click();
    const question = page.getByRole('alertdialog', { name: 'A track called “Keeper” is already in the catalog' });
    await question.waitFor();
    expect(await question.textContent()).toContain('If you mark these ready, the catalog will have two tracks called “Keeper”.');
    await question.getByRole('button', { name: 'Mark ready anyway' }).click();
    await expect.poll(() => page.locator('body').textContent()).toContain('Marked 3 tracks ready — moved to the catalog.');
    // Numbers follow the board order.
    expect(await select(page, "SELECT id, catalog_no FROM tracks WHERE id IN ('a', 'b', 'c') ORDER BY id")).toEqual([
      { id: 'a', catalog_no: '8' },
      { id: 'b', catalog_no: '9' },
      { id: 'c', catalog_no: '10' },
    ]);
    await page.keyboard.press('Control+z');
    await expect.poll(() => titlesIn(page, 'Sketch')).toEqual(['Alpha', 'Keeper', 'Charlie']);
    expect(await select(page, "SELECT COUNT(*) AS n FROM tracks WHERE stage = 'catalog'")).toEqual([{ n: 1 }]);
  });

  it('deleting the first of three stages moves its cards to the second with their times; undo under a taken name adds " 2"', async () => {
    const page = await mainWindow();
    await seedBoard(page);
    await showBoard(page);
    await page.getByRole('button', { name: 'Stages…' }).click();
    const settings = page.getByRole('dialog', { name: 'Settings' });
    await settings.getByRole('button', { name: 'Delete Sketch' }).waitFor();
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/board-settings-1440.png` });
    await settings.getByRole('button', { name: 'Delete Sketch' }).click();
    expect(await settings.locator('.wip-ask').textContent()).toContain('3 tracks will move to Build.');
    await settings.locator('.wip-ask').getByRole('button', { name: 'Delete stage' }).click();
    await expect.poll(() => select(page, "SELECT id FROM tracks WHERE wip_stage_id = 's2' ORDER BY wip_sort")).toEqual([{ id: 'd' }, { id: 'a' }, { id: 'b' }, { id: 'c' }]);
    expect(await select(page, "SELECT DISTINCT touched_at FROM tracks WHERE stage = 'in_progress'")).toEqual([{ touched_at: '2001-01-01 00:00:00' }]);

    await settings.getByRole('textbox', { name: 'Add stage…' }).fill('sketch');
    await settings.getByRole('textbox', { name: 'Add stage…' }).press('Enter');
    await expect.poll(() => select(page, 'SELECT COUNT(*) AS n FROM wip_stages')).toEqual([{ n: 3 }]);
    await settings.getByRole('button', { name: 'Close settings' }).click();
    await page.keyboard.press('Control+z');
    await expect.poll(() => page.locator('body').textContent()).toContain('Undone: the stage “Sketch” is back as “Sketch 2”.');
    expect(await select(page, 'SELECT name FROM wip_stages ORDER BY sort_order')).toEqual([{ name: 'Sketch 2' }, { name: 'Build' }, { name: 'Polish' }, { name: 'sketch' }]);
    await expect.poll(() => titlesIn(page, 'Sketch 2')).toEqual(['Alpha', 'Bravo', 'Charlie']);
  });

  it('adding from a column lands in that stage and hints only catalogue names; adding to the catalogue numbers the track', async () => {
    const page = await mainWindow();
    await seedBoard(page);
    await showBoard(page);
    await column(page, 'Build').getByRole('button', { name: 'Add' }).click();
    const dialog = page.getByRole('dialog', { name: 'New track' });
    await dialog.getByRole('textbox', { name: 'Working title' }).fill('Alpha');
    expect(await dialog.locator('.add-track-hint').count()).toBe(0);
    // Escape in the open date pop-up closes the pop-up alone, without the leave question.
    await dialog.getByRole('button', { name: /^Date written/ }).click();
    const datePopup = page.getByRole('dialog', { name: 'Pick a date' });
    await datePopup.waitFor();
    await page.keyboard.press('Escape');
    await datePopup.waitFor({ state: 'detached' });
    expect(await page.getByRole('alertdialog').count()).toBe(0);
    expect(await dialog.getByRole('textbox', { name: 'Working title' }).inputValue()).toBe('Alpha');
    await dialog.getByRole('textbox', { name: 'Working title' }).fill('keeper');
    expect(await dialog.locator('.add-track-hint').textContent()).toBe('This name is already taken: Audio stocks · #7.');
    if (SHOTS) {
      await page.screenshot({ path: `${SHOTS}/board-add-1440.png` });
      await page.setViewportSize({ width: 1040, height: 640 });
      await page.screenshot({ path: `${SHOTS}/board-add-1040.png` });
      await page.setViewportSize({ width: 1440, height: 900 });
    }
    await dialog.getByRole('textbox', { name: 'Working title' }).fill('Echo');
    await dialog.getByRole('button', { name: 'Add to in progress' }).click();
    await expect.poll(() => titlesIn(page, 'Build')).toEqual(['Delta', 'Echo']);

    await column(page, 'Build').getByRole('button', { name: 'Add' }).click();
    await dialog.getByRole('textbox', { name: 'Working title' }).fill('Foxtrot');
    await dialog.getByRole('button', { name: 'Destination' }).click();
    await page.getByRole('menuitemcheckbox', { name: /Ready — straight to the catalog/ }).click();
    await dialog.getByRole('button', { name: 'Add to catalog' }).click();
    await expect.poll(() => select(page, "SELECT stage, catalog_no, list_id FROM tracks WHERE title = 'Foxtrot'")).toEqual([
      { stage: 'catalog', catalog_no: '8', list_id: null },
    ]);

    // An add that fails after the track's row was written says so and leaves nothing for the retry to double.
    await sql(page, "CREATE TRIGGER no_place BEFORE UPDATE OF wip_sort ON tracks BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    try {
      await page.locator('.pq-board').click();
      await column(page, 'Build').getByRole('button', { name: 'Add' }).click();
      await dialog.getByRole('textbox', { name: 'Working title' }).fill('Golf');
      await dialog.getByRole('button', { name: 'Add to in progress' }).click();
      await expect.poll(() => dialog.getByRole('alert').textContent()).toMatch(/^Couldn’t save track — .*disk is full/);
      expect(await select(page, "SELECT COUNT(*) AS n FROM tracks WHERE title = 'Golf'")).toEqual([{ n: 0 }]);
    } finally {
      await sql(page, 'DROP TRIGGER no_place');
    }
    await dialog.getByRole('button', { name: 'Add to in progress' }).click();
    await expect.poll(() => titlesIn(page, 'Build')).toEqual(['Delta', 'Echo', 'Golf']);
    expect(await select(page, "SELECT COUNT(*) AS n FROM tracks WHERE title = 'Golf'")).toEqual([{ n: 1 }]);
  });
  it('the card menu duplicates and deletes with the window’s keys as hints; a card dropped on a sidebar list is filed there', async () => {
    const page = await mainWindow();
    await seedBoard(page);
    await showBoard(page);
    await column(page, 'Sketch').locator('.board-card', { hasText: 'Alpha' }).click({ button: 'right' });
    const duplicate = page.getByRole('menuitem', { name: /^Duplicate/ });
    expect(await duplicate.textContent()).toContain('Ctrl');
    await duplicate.click();
    await expect.poll(() => select(page, "SELECT stage FROM tracks WHERE title LIKE 'Alpha%'")).toHaveLength(2);
    // The board shows the copy once it has read the catalogue again.
    await expect.poll(() => page.locator('.board-card').count()).toBe(5);
    // The copy opens in rename mode, which selects its title a frame later: the card is focused only after that.
    await page.locator('.card-title-input').waitFor();
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    // The select-all key on a focused card selects every shown card.
    await column(page, 'Sketch').locator('.board-card', { hasText: 'Bravo' }).focus();
    await page.keyboard.press('Control+a');
    await expect.poll(() => page.locator('.board-selection-bar').textContent()).toContain('5 selected');
    await page.keyboard.press('Escape');
    await page.locator('.board-selection-bar').waitFor({ state: 'detached' });

    await column(page, 'Build').locator('.board-card', { hasText: 'Delta' }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: /^Delete track/ }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Delete' }).click();
    await expect.poll(() => select(page, "SELECT COUNT(*) AS n FROM tracks WHERE id = 'd'")).toEqual([{ n: 0 }]);
    await expect.poll(() => titlesIn(page, 'Build')).toEqual([]);

    await drag(page, '.board-card:has-text("Bravo")', '.pq-sidebar .pq-list:has-text("Beats")', 'top', async () => {
      await expect.poll(() => page.locator('.pq-sidebar .pq-list', { hasText: 'Beats' }).getAttribute('class')).toContain('drop-over');
    });
    await expect.poll(() => select(page, "SELECT list_id, stage FROM tracks WHERE id = 'b'")).toEqual([{ list_id: 'beats', stage: 'in_progress' }]);
    expect(await titlesIn(page, 'Sketch')).toContain('Bravo');
  });

  it('a detailed card plays and pauses its track without opening it, and the shown cards are the player’s queue', async () => {
    const page = await mainWindow();
    await seedBoard(page);
    const tone = join(folder, 'Alpha.wav');
    writeTone(tone, sineSource(440, 10));
    const path = tone.replaceAll("'", "''");
    await sql(
      page,
      "UPDATE tracks SET durations = '0:10' WHERE id IN ('a', 'c')",
      `INSERT INTO track_versions (id, track_id, label, duration, sort_order, file, kind, path) VALUES ('va', 'a', 'Main', '0:10', 0, 'Alpha.wav', 'version', '${path}'), ('vc', 'c', 'Main', '0:10', 0, 'Alpha.wav', 'version', '${path}')`,
    );
    await showBoard(page);
    await page.getByRole('radio', { name: 'Detailed' }).click();
    expect(await page.locator('.board-play').count()).toBe(2);
    const alpha = column(page, 'Sketch').locator('.board-card', { hasText: 'Alpha' });
    await alpha.getByRole('button', { name: 'Play Alpha' }).click();
    await alpha.getByRole('button', { name: 'Pause Alpha' }).waitFor({ timeout: 15_000 });
    // The press neither opened nor selected the card; the focus went to it.
    expect(await alpha.getAttribute('class')).not.toMatch(/is-open|is-selected/);
    expect(await page.evaluate(() => document.activeElement?.classList.contains('board-card'))).toBe(true);
    expect(await page.locator('.ply-title').textContent()).toBe('Alpha');
    // Bravo has nothing to play: the next in the board's order is Charlie.
    await page.locator('.ply-step[data-tip="Next track: Charlie"]').waitFor();
    if (SHOTS) {
      await page.screenshot({ path: `${SHOTS}/board-detailed-playing-1440.png` });
      await page.setViewportSize({ width: 1040, height: 640 });
      await page.screenshot({ path: `${SHOTS}/board-detailed-playing-1040.png` });
    }
    expect(await page.locator('.ply-step').first().getAttribute('data-tip')).toBe('No track above');

    await alpha.getByRole('button', { name: 'Pause Alpha' }).click();
    await alpha.getByRole('button', { name: 'Play Alpha' }).waitFor();
    await page.getByRole('radio', { name: 'Quiet' }).click();
    expect(await page.locator('.board-play').count()).toBe(0);
  });
  it('fills a to-do list from a template once, saves it as a template under a free name, and orders templates, items and stages by dragging', async () => {
    const page = await mainWindow();
    await seedBoard(page);
    await showBoard(page);
    await column(page, 'Sketch').locator('.board-card', { hasText: 'Alpha' }).click();
    const card = page.locator('.track-card[data-track="a"]');
    const flash = page.locator('.pq-flash');
    // A press that lands while the card is still settling can be lost on a busy
    // machine: press again until the menu is there.
    const fromTemplate = async () => {
      const item = page.getByRole('menuitem', { name: /^Mix checks/ });
      await expect
        .poll(async () => {
          if (!(await item.isVisible())) await card.getByRole('button', { name: 'Add from template…' }).click();
          return item.isVisible();
        }, { timeout: 30_000, interval: 1000 })
        .toBe(true);
      await item.click();
    };
    await fromTemplate();
    await flash.filter({ hasText: 'Added 5 items from Mix checks.' }).waitFor();
    await expect.poll(() => card.locator('.work-todos .work-todo-text textarea').count()).toBe(5);
    await fromTemplate();
    await flash.filter({ hasText: 'All 5 items are already on the list.' }).waitFor();
    expect(await select(page, "SELECT COUNT(*) AS n FROM track_todos WHERE track_id = 'a'")).toEqual([{ n: 5 }]);

    await card.getByRole('button', { name: 'Save as template' }).click();
    const name = card.getByRole('textbox', { name: 'Save as template' });
    expect(await name.inputValue()).toBe('Alpha');
    await name.fill('Mix checks');
    await name.press('Enter');
    await flash.filter({ hasText: 'Saved the template “Mix checks 2”.' }).waitFor();
    expect(await select(page, "SELECT COUNT(*) AS n FROM todo_template_items i JOIN todo_templates t ON t.id = i.template_id WHERE t.name = 'Mix checks 2'")).toEqual([{ n: 5 }]);

    await page.getByRole('button', { name: 'Stages…' }).click();
    const settings = page.getByRole('dialog', { name: 'Settings' });
    const templateRow = (title: string) => `.wip-template-row:has(> .wip-template-line input[value="${title}"])`;
    const itemRow = (text: string) => `.wip-template-item:has(input[value="${text}"])`;
    await settings.locator(itemRow('Compare with reference')).waitFor();
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/board-templates-1440.png` });
    await drag(page, `${itemRow('Compare with reference')} .wip-grip`, itemRow('Check levels'));
    await expect.poll(() => select(page, "SELECT id FROM todo_template_items WHERE template_id = 'seed-template-1' ORDER BY sort_order")).toEqual(
      [5, 1, 2, 3, 4].map((n) => ({ id: `seed-template-1-item-${n}` })),
    );
    await settings.locator(`${templateRow('Mix checks')} .wip-toggle`).click();
    await drag(page, `${templateRow('Before Mark ready')} > .wip-template-line .wip-grip`, templateRow('Mix checks'));
    await expect.poll(async () => (await select(page, 'SELECT name FROM todo_templates ORDER BY sort_order')).map((row) => row.name)).toEqual([
      'Before Mark ready',
      'Mix checks',
      'Stock versions',
      'Mix checks 2',
    ]);
    await drag(page, '.wip-stage-row:has(input[value="Polish"]) .wip-grip', '.wip-stage-row:has(input[value="Sketch"])');
    await expect.poll(() => select(page, 'SELECT id FROM wip_stages ORDER BY sort_order')).toEqual([{ id: 's3' }, { id: 's1' }, { id: 's2' }]);
  });
});
