// Keys in Chromium against the real host: new keys recorded in the Shortcuts
// tab run and the old ones do not, after a reload too, and the menu's state
// the browser shell keeps follows typing and the bindings.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { hostSuite } from './support/hostSuite';
import { askInPage } from './support/pageSocket';
import { screenshotsAtBothSizes } from './support/viewsPage';

const suite = hostSuite('.pq-main[aria-busy="false"]', { usageDeclined: true });
let page: Page;

interface MenuItem {
  id: string;
  text: string;
  accelerator: string | null;
  items?: MenuItem[];
}

beforeAll(async () => {
  page = await suite.seededWindow(["INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stocks', 'catalog')"]);
});

async function loaded(): Promise<void> {
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
}

const zoom = () => page.evaluate(() => localStorage.getItem('pq.zoom'));

async function menuItems(): Promise<Map<string, string | null>> {
  const [answer] = await askInPage(page, [['plugin:menu|items', {}]]);
  const items = new Map<string, string | null>();
  const visit = (item: MenuItem) => {
    if (item.id) items.set(item.id, item.accelerator);
    item.items?.forEach(visit);
  };
  (answer.ok as MenuItem[] | undefined)?.forEach(visit);
  return items;
}

async function menuKeysOf(id: string, wanted: string | null): Promise<void> {
  await expect.poll(async () => (await menuItems()).get(id), { timeout: 5000 }).toBe(wanted);
}

/** Presses a key and answers the zoom afterwards, once the page had a moment. */
async function pressAndZoom(keys: string): Promise<string | null> {
  await page.keyboard.press(keys);
  await page.waitForTimeout(400);
  return zoom();
}

describe('shortcuts in the browser shell', () => {
  it('runs keys recorded in the Shortcuts tab, through Replace and Try again, and not the old ones, after a reload too', async () => {
    await page.keyboard.press('Control+Comma');
    await page.locator('[data-tab="shortcuts"]').click();
    const tab = page.locator('.shortcuts-editor');
    await tab.waitFor();

    // Keys another command holds: the note names it, and Replace takes them.
    await tab.getByRole('button', { name: 'Interface bigger: Ctrl + =. Change' }).click();
    await expect.poll(() => tab.locator('.shortcuts-prompt').textContent()).toBe('Press new keys');
    await page.keyboard.down('Control');
    await expect.poll(() => tab.locator('.shortcuts-prompt').textContent()).toBe('Ctrl + …');
    await page.keyboard.press('KeyD');
    await page.keyboard.up('Control');
    await expect.poll(() => tab.locator('.shortcuts-note').textContent()).toContain('Ctrl + D is used by Duplicate track.');
    await tab.getByRole('button', { name: 'Replace' }).click();
    await tab.getByRole('button', { name: 'Interface bigger: Ctrl + D. Change' }).waitFor();
    await tab.getByRole('button', { name: 'Duplicate track: no keys. Add keys' }).waitFor();

    // A bare letter is refused; Try again records anew.
    await tab.getByRole('button', { name: 'Collapse sidebar: Ctrl + \\. Change' }).click();
    await page.keyboard.press('KeyK');
    await expect.poll(() => tab.locator('.shortcuts-note').textContent()).toContain('Add Ctrl or Alt. A single key would type into fields.');
    await tab.getByRole('button', { name: 'Try again' }).click();
    await page.keyboard.press('Control+Alt+KeyK');
    await tab.getByRole('button', { name: 'Collapse sidebar: Ctrl + Alt + K. Change' }).waitFor();
    // Escape while recording stops the recording only; the next one closes the window.
    await tab.getByRole('button', { name: 'Undo: Ctrl + Z. Change' }).click();
    await page.keyboard.press('Escape');
    await tab.getByRole('button', { name: 'Undo: Ctrl + Z. Change' }).waitFor();
    await screenshotsAtBothSizes(page, 'settings-shortcuts');
    await page.setViewportSize({ width: 1440, height: 900 });
    await page.keyboard.press('Escape');
    await tab.waitFor({ state: 'detached' });

    for (const round of ['before', 'after a reload']) {
      const before = await zoom();
      expect(await pressAndZoom('Control+Equal'), round).toBe(before);
      expect(Number(await pressAndZoom('Control+KeyD')), round).toBe(Number(before ?? '100') + 10);
      const railed = () => page.evaluate(() => document.body.classList.contains('sb-rail'));
      const wasRailed = await railed();
      await page.keyboard.press('Control+Backslash');
      await page.waitForTimeout(400);
      expect(await railed(), round).toBe(wasRailed);
      await page.keyboard.press('Control+Alt+KeyK');
      await expect.poll(railed, { timeout: 3000 }).toBe(!wasRailed);
      await page.waitForTimeout(400);
      await page.keyboard.press('Control+Alt+KeyK');
      await expect.poll(railed, { timeout: 3000 }).toBe(wasRailed);
      await loaded();
    }
    expect(JSON.parse((await page.evaluate(() => localStorage.getItem('pq.shortcuts')))!)).toEqual({
      'zoom-in': '⌘D',
      duplicate: null,
      sidebar: '⌥⌘K',
    });
  });

  it('keeps the menu’s keys in step with the bindings and with typing', async () => {
    await menuKeysOf('zoom-in', 'CmdOrCtrl+D');
    await menuKeysOf('duplicate', null);
    await menuKeysOf('undo', 'CmdOrCtrl+Z');
    // While a field has focus only the commands that work while typing keep their keys.
    await page.locator('input[type="search"]').focus();
    await menuKeysOf('delete', null);
    await menuKeysOf('undo', 'CmdOrCtrl+Z');
    await page.locator('input[type="search"]').blur();
    await menuKeysOf('delete', 'CmdOrCtrl+Backspace');
  });
});
