// The track card's to-do list and fix notes against the real host.
import { beforeAll, describe, expect, it } from 'vitest';
import { select, sql } from './support/catalogSql';
import { hostSuite } from './support/hostSuite';

const suite = hostSuite('.pq-main[aria-busy="false"]', { usageDeclined: true });
const SHOTS = process.env.WORK_SHOTS;

beforeAll(async () => {
  const page = await suite.app.page('');
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  await page.close();
});

describe('the work sections of a track in progress', () => {
  it('adds to-dos, moves one by key, adds fix notes at typed times; a bad time adds nothing; an add undoes as one step', async () => {
    const page = await suite.mainWindow();
    await sql(page, 'DELETE FROM tracks', "INSERT INTO tracks (id, title, list_id, stage) VALUES ('w1', 'Sketch', NULL, 'in_progress')");
    await page.reload();
    await page.locator('.pq-main[aria-busy="false"]').waitFor();
    await page.locator('.pq-board').click();
    await page.locator('.board-card', { hasText: 'Sketch' }).click();
    const card = page.locator('.track-card[data-track="w1"]');
    await card.waitFor();

    const add = card.getByPlaceholder('Add an item…');
    await add.fill('Bass\ntoo loud');
    await add.press('Enter');
    await expect.poll(() => card.locator('.work-todos .work-todo-text textarea').evaluateAll((inputs) => inputs.map((input) => (input as HTMLTextAreaElement).value))).toEqual(['Bass too loud']);

    // The card-up key moves the focused item, not the board card.
    await add.fill('Drums');
    await add.press('Enter');
    const texts = card.locator('.work-todos .work-todo-text textarea');
    await expect.poll(() => texts.count()).toBe(2);
    await texts.nth(1).focus();
    await page.keyboard.press('Control+Shift+ArrowUp');
    await expect.poll(async () => await select(page, "SELECT text FROM track_todos WHERE track_id = 'w1' ORDER BY sort_order")).toEqual([
      { text: 'Drums' },
      { text: 'Bass too loud' },
    ]);
    await expect.poll(() => texts.nth(0).evaluate((input) => input === document.activeElement)).toBe(true);

    const time = card.getByLabel('Time in the track').last();
    const text = card.getByPlaceholder('What to fix…');
    for (const [typed, what] of [['1.12', 'Click'], ['1:2:3', 'Long tail']]) {
      await time.fill(typed);
      await text.fill(what);
      await text.press('Enter');
      await expect.poll(() => text.inputValue()).toBe('');
    }
    await time.fill('soon');
    await text.fill('Never');
    await text.press('Enter');
    await expect.poll(async () => (await page.locator('.pq-flash').textContent()) ?? '').toContain('Type a time like 1:12.');
    expect(await select(page, "SELECT at_sec, text FROM track_fixes WHERE track_id = 'w1' ORDER BY at_sec")).toEqual([
      { at_sec: 72, text: 'Click' },
      { at_sec: 3723, text: 'Long tail' },
    ]);
    expect(await card.locator('.work-fix-play').allTextContents()).toEqual(['1:12', '1:02:03']);
    if (SHOTS) {
      await page.screenshot({ path: `${SHOTS}/work-1440.png` });
      await page.setViewportSize({ width: 1040, height: 640 });
      await page.screenshot({ path: `${SHOTS}/work-1040.png` });
      await page.setViewportSize({ width: 1440, height: 900 });
    }

    await page.locator('.pq-view-title').click();
    await page.keyboard.press('Control+z');
    await expect.poll(async () => (await page.locator('.pq-flash').textContent()) ?? '').toContain('Added a fix note');
    await expect.poll(async () => select(page, "SELECT text FROM track_fixes WHERE track_id = 'w1'")).toEqual([{ text: 'Click' }]);
  });
});
