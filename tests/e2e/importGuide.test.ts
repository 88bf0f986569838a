// The import introduction and the guide over the import window, against the
// real host: a first import from the introduction opens the window in the
// guide, a skipped one without it, and the "?" button starts both again.
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { importSuite, seedForImport, SHOTS as shots, writeSheet } from './support/importing';

const suite = importSuite('quillmar-import-guide-');

/** One list, the platform Pond5 and the track Rain; the introduction unseen. */
async function freshWindow(size?: { width: number; height: number }): Promise<Page> {
  const page = await suite.mainWindow(size);
  await seedForImport(page, { introSeen: false });
  return page;
}

const writeCsv = (rows: string[][]) => writeSheet(suite.picked, rows);

async function askImport(page: Page): Promise<void> {
  await page.locator('.pq-add').click();
  await page.locator('.kit-menu [role="menuitem"]', { hasText: 'Import a table…' }).click();
}

const card = (page: Page) => page.locator('.ig-card');
const cardTitle = async (page: Page) => (await card(page).locator('.onb-tour-title').textContent()) ?? '';

/** The guide's step titles from its opening card to its last step, pressing Next. */
async function walkGuide(page: Page): Promise<string[]> {
  const titles = [await cardTitle(page)];
  await card(page).locator('button', { hasText: 'Show me' }).click();
  for (;;) {
    await expect.poll(() => cardTitle(page)).not.toBe(titles[titles.length - 1]);
    titles.push(await cardTitle(page));
    const next = card(page).locator('button.is-accent');
    if ((await next.textContent()) === 'Done') break;
    await next.click();
  }
  return titles;
}

/** Whether the highlight frame holds the element (to the pixel). */
async function frameHolds(page: Page, selector: string): Promise<boolean> {
  const [frame, part] = await Promise.all([page.locator('.ig-frame').boundingBox(), page.locator(selector).first().boundingBox()]);
  if (!frame || !part) return false;
  return frame.x <= part.x && frame.y <= part.y && frame.x + frame.width >= part.x + part.width - 1 && frame.y + frame.height >= part.y + part.height - 1;
}

describe('the import introduction and guide', () => {
  it('opens the window in the guide after the introduction’s last button; a sheet of known columns skips the yellow steps', async () => {
    const page = await freshWindow();
    writeCsv([
      ['Title', 'BPM', 'Pond5', 'Genre'],
      ['Rain', '90', 'live', 'Ambient'],
      ['Morning Fog', '100', 'live', 'Ambient'],
      ['Night Drive', '120', 'review', 'Synthwave'],
    ]);
    await askImport(page);
    await page.locator('.onb-intro button', { hasText: 'Next' }).click();
    await page.locator('.onb-intro button', { hasText: 'Choose spreadsheet…' }).click();
    await page.locator('.ic-window').waitFor();
    await card(page).waitFor();
    expect(await cardTitle(page)).toBe('This is the import window.');
    // Not seen until the guide ends.
    expect(await page.evaluate(() => localStorage.getItem('pq.importIntro'))).toBeNull();
    await page.locator('.ic-table').waitFor();
    await page.screenshot({ path: join(shots, 'import-guide-opening-1440.png') });

    await card(page).locator('button', { hasText: 'Show me' }).click();
    await expect.poll(() => cardTitle(page)).toBe('How many tracks, and where.');
    expect(await card(page).locator('.onb-tour-text').textContent()).toBe(
      'The file has 2 new tracks. They go to the list “Audio stocks”. Click Change list to pick another list or make a new one.',
    );
    await expect.poll(() => frameHolds(page, '.ic-bar-main')).toBe(true);
    expect(await card(page).locator('.onb-tour-count').textContent()).toBe('1 of 7');
    // The arrow keys step forward and back.
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => cardTitle(page)).toBe('This track is already there.');
    expect(await card(page).locator('.onb-tour-text').textContent()).toContain('Right now it is skipped, and its row is grey.');
    await page.keyboard.press('ArrowLeft');
    await expect.poll(() => cardTitle(page)).toBe('How many tracks, and where.');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => cardTitle(page)).toBe('This is your sheet.');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => cardTitle(page)).toBe('For example, a platform.');
    expect(await card(page).locator('.onb-tour-text').textContent()).toBe(
      'The Pond5 column became the platform Pond5. Your marks became its dots: live is Live and review is Review. The same goes for every platform in the file.',
    );
    await expect.poll(() => frameHolds(page, '.ic-table th[data-col="2"]')).toBe(true);
    await page.screenshot({ path: join(shots, 'import-guide-platform-1440.png') });
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => cardTitle(page)).toBe('Or a list.');
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => cardTitle(page)).toBe('Import.');
    expect(await card(page).locator('.onb-tour-text').textContent()).toBe(
      'All columns are worked out. Click Import, and the tracks appear in your catalog. You can open this guide again with the “?” button.',
    );
    await card(page).locator('button', { hasText: 'Done' }).click();
    await card(page).waitFor({ state: 'detached' });
    expect(await page.evaluate(() => localStorage.getItem('pq.importIntro'))).toBe('seen');
    // With no yellow column the focus goes to the Import button.
    expect(await page.evaluate(() => document.activeElement?.classList.contains('ic-import'))).toBe(true);
  });

  it('opens the window without any introduction when the dialog is skipped', async () => {
    const page = await freshWindow();
    writeCsv([
      ['Title', 'Genre'],
      ['Dawn', 'Ambient'],
    ]);
    await askImport(page);
    await page.locator('.onb-intro button', { hasText: 'Skip' }).click();
    await page.locator('.ic-table').waitFor();
    expect(await page.locator('.ig-card').count()).toBe(0);
    expect(await page.locator('.ic-intro').count()).toBe(0);
    expect(await page.evaluate(() => localStorage.getItem('pq.importIntro'))).toBe('seen');
  });

  it('skips the platform step without a platform column, and the pick step opens the first yellow column and closes it again', async () => {
    const page = await freshWindow({ width: 1040, height: 640 });
    await page.evaluate(() => localStorage.setItem('pq.importIntro', 'seen'));
    writeCsv([
      ['Title', 'BPM', 'Genre'],
      ['Dawn', '90', 'Ambient'],
      ['Dusk', 'fast', 'Piano'],
    ]);
    await askImport(page);
    await page.locator('.ic-table').waitFor();
    expect(await page.locator('.ig-card').count()).toBe(0);

    // The "?" button starts the pictures again; their last button starts the guide.
    await page.locator('.ic-help').click();
    await page.locator('.ic-intro').waitFor();
    expect(await page.locator('.ic-help').count()).toBe(0);
    await page.screenshot({ path: join(shots, 'import-guide-pictures-1040.png') });
    await page.locator('.ic-intro button', { hasText: 'Next' }).click();
    await page.locator('.ic-intro button', { hasText: 'Next' }).click();
    await card(page).waitFor();
    await card(page).locator('button', { hasText: 'Show me' }).click();
    await expect.poll(() => cardTitle(page)).toBe('How many tracks, and where.');
    // Back on the first step returns to the pictures.
    await card(page).locator('button', { hasText: 'Back' }).click();
    await page.locator('.ic-intro').waitFor();
    await page.locator('.ic-intro button', { hasText: 'Next' }).click();

    const titles = await walkGuide(page);
    expect(titles).not.toContain('For example, a platform.');
    expect(titles).toEqual(expect.arrayContaining(['Yellow means your decision is needed.', 'Choose what the column becomes.']));

    // Back to the pick step: the popover of the yellow column shows, and leaves with the step.
    await page.keyboard.press('ArrowLeft');
    await expect.poll(() => cardTitle(page)).toBe('Choose what the column becomes.');
    await page.locator('.ic-popover').waitFor();
    expect(await page.locator('.ic-popover .ic-pop-title').textContent()).toContain('BPM');
    await expect.poll(() => frameHolds(page, '.ic-popover')).toBe(true);
    await page.screenshot({ path: join(shots, 'import-guide-pick-1040.png') });
    await page.keyboard.press('ArrowRight');
    await page.locator('.ic-popover').waitFor({ state: 'detached' });

    // Escape ends the guide, and the focus goes to the Look at button.
    await page.keyboard.press('Escape');
    await card(page).waitFor({ state: 'detached' });
    expect(await page.locator('.ic-window').count()).toBe(1);
    expect(await page.evaluate(() => document.activeElement?.classList.contains('ic-look-button'))).toBe(true);
  });

  it('Escape on the pictures inside the window skips them and marks the introduction seen', async () => {
    const page = await freshWindow();
    writeCsv([
      ['Title', 'Genre'],
      ['Dawn', 'Ambient'],
    ]);
    await page.evaluate(() => localStorage.setItem('pq.importIntro', 'seen'));
    await askImport(page);
    await page.locator('.ic-table').waitFor();
    await page.evaluate(() => localStorage.removeItem('pq.importIntro'));
    await page.locator('.ic-help').click();
    await page.locator('.ic-intro').waitFor();
    await page.keyboard.press('Escape');
    await page.locator('.ic-intro').waitFor({ state: 'detached' });
    expect(await page.locator('.ic-window').count()).toBe(1);
    expect(await page.evaluate(() => localStorage.getItem('pq.importIntro'))).toBe('seen');
  });
});
