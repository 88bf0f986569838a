// The usage data question end to end: asked at start until answered, never
// closed without an answer, and not asked again after "Don’t send".
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import type { App } from './support/app';
import { caseHosts } from './support/hostSuite';
import { askInPage } from './support/pageSocket';

const hosts = caseHosts();

function stored(app: App): Record<string, unknown> {
  try {
    return JSON.parse(readFileSync(join(app.configDir, 'usage.json'), 'utf8'));
  } catch {
    return {};
  }
}

const dialogOf = (page: Page) => page.getByRole('dialog', { name: 'Help improve quillmar' });
const focusedText = (page: Page) => page.evaluate(() => document.activeElement?.textContent ?? '');

describe('the usage question', () => {
  it('needs an answer, comes back until it has one, and stays away after “Don’t send”', async () => {
    // First start: asked; quitting without an answer leaves it unanswered.
    let app = await hosts.launch();
    let page = await app.page();
    await dialogOf(page).waitFor();
    const home = await hosts.quit(app);

    // Second start: asked again.
    app = await hosts.launch({ home });
    page = await app.page();
    const dialog = dialogOf(page);
    await dialog.waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('role'))).toBe('dialog');

    await page.keyboard.press('Escape');
    await page.waitForTimeout(300);
    expect(await dialog.isVisible()).toBe(true);

    // Tab goes round the dialog's buttons, both ways.
    await page.keyboard.press('Tab');
    expect(await focusedText(page)).toBe('Don’t send');
    await page.keyboard.press('Shift+Tab');
    expect(await focusedText(page)).toBe('What’s sent');
    await page.keyboard.press('Tab');
    expect(await focusedText(page)).toBe('Don’t send');

    const toggle = dialog.getByRole('button', { name: 'What’s sent' });
    expect(await toggle.getAttribute('aria-expanded')).toBe('false');
    await toggle.click();
    expect(await toggle.getAttribute('aria-expanded')).toBe('true');
    expect(await dialog.getByRole('listitem').allTextContents()).toContain('Which parts of quillmar you opened');

    const buttons = [dialog.getByRole('button', { name: 'Don’t send' }), dialog.getByRole('button', { name: 'Send usage data' })];
    const [dontBox, sendBox] = await Promise.all(buttons.map((button) => button.boundingBox()));
    expect(Math.abs((dontBox?.width ?? 0) - (sendBox?.width ?? 1))).toBeLessThan(1);

    await buttons[0].click();
    await dialog.waitFor({ state: 'detached' });
    expect(stored(app).consent).toBe(false);
    await hosts.quit(app);

    // Third start: not asked. The start is noted just before the answer is read,
    // so a version written again tells that the window got that far.
    writeFileSync(join(home, '.config/app.quillmar.desktop/usage.json'), JSON.stringify({ ...stored(app), last_version: null }));
    app = await hosts.launch({ home });
    page = await app.page();
    await expect.poll(() => stored(app).last_version, { timeout: 20000 }).toBe('1.3.3');
    await page.waitForTimeout(1000);
    expect(await dialogOf(page).count()).toBe(0);
    expect(stored(app).consent).toBe(false);
  }, 180_000);
});

describe('the main window’s usage events', () => {
  it('counts undo and redo from the keys, even with nothing to undo', async () => {
    // Nothing listens there: a report, should one be due, goes nowhere.
    const app = await hosts.launch({ env: { QUILLMAR_TEST_USAGE_SERVICE: 'http://127.0.0.1:9' } });
    const page = await app.page('');
    const [answer] = await askInPage(page, [['usage_set_consent', { on: true, installId: 'a'.repeat(32) }]]);
    expect(answer.err).toBeUndefined();
    await page.reload();
    await page.locator('.pq-main[aria-busy="false"]').waitFor();

    await page.keyboard.press('Control+Z');
    expect(await page.locator('.pq-flash').textContent()).toBe('Nothing to undo.');
    await page.keyboard.press('Control+Z');
    await page.keyboard.press('Control+Shift+Z');
    expect(await page.locator('.pq-flash').textContent()).toBe('Nothing to redo.');

    const counted = () =>
      ((stored(app).queue ?? []) as Array<{ name: string; props: unknown; n: number }>)
        .filter((event) => event.name === 'undo' || event.name === 'redo')
        .map(({ name, props, n }) => ({ name, props, n }));
    await expect.poll(counted, { timeout: 10000 }).toEqual([
      { name: 'undo', props: {}, n: 2 },
      { name: 'redo', props: {}, n: 1 },
    ]);
    expect(await dialogOf(page).count()).toBe(0);
  }, 60_000);
});
