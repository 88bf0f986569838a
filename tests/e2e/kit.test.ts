// The shared kit in Chromium, on its gallery page: menus, the confirm card,
// the picker, copying and inline edits as a user drives them.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { afterEach, describe, expect, it } from 'vitest';
import { gallerySuite } from './support/kitGallery';

const gallery = gallerySuite();
let context: BrowserContext;
let page: Page;

async function openGallery(size = { width: 1440, height: 900 }): Promise<Page> {
  context = await gallery.browser.newContext({ viewport: size });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: gallery.url });
  page = await context.newPage();
  await page.goto(gallery.url);
  await page.getByTestId('menu-target').waitFor();
  return page;
}

afterEach(async () => {
  await context?.close();
});

const lastLog = () => page.evaluate(() => window.galleryLog.at(-1) ?? null);
const menus = () => page.locator('[role="menu"]');

describe('the context menu', () => {
  it.each([
    ['bottom-right', (size: { width: number; height: number }) => ({ x: size.width - 2, y: size.height - 2 })],
    ['top-left', () => ({ x: 1, y: 1 })],
  ])('opened in the %s corner stays 8 px inside the window', async (_, corner) => {
    await openGallery({ width: 1040, height: 640 });
    await page.evaluate(() => window.scrollTo(0, 0));
    const { x, y } = corner({ width: 1040, height: 640 });
    await page.evaluate(
      ([clientX, clientY]) =>
        document
          .querySelector('[data-testid="menu-target"]')!
          .dispatchEvent(new MouseEvent('contextmenu', { clientX, clientY, bubbles: true, cancelable: true })),
      [x, y],
    );
    await menus().first().waitFor({ state: 'visible' });
    const box = (await menus().first().boundingBox())!;
    expect(box.x).toBeGreaterThanOrEqual(8);
    expect(box.y).toBeGreaterThanOrEqual(8);
    expect(box.x + box.width).toBeLessThanOrEqual(1040 - 8);
    expect(box.y + box.height).toBeLessThanOrEqual(640 - 8);
  });

  it('walks enabled items with the arrows, chooses with Enter and gives focus back', async () => {
    await openGallery();
    const target = page.getByTestId('menu-target');
    await target.focus();
    await target.click({ button: 'right' });
    await expect.poll(() => menus().count()).toBe(1);
    for (const key of ['ArrowUp', 'ArrowUp', 'ArrowDown', 'ArrowDown', 'ArrowDown']) await page.keyboard.press(key);
    // Up from nothing: Delete; up again: Move (Export is disabled); then down twice wraps past Delete to Undo, then Live.
    await page.keyboard.press('Enter');
    expect(await lastLog()).toBe('chose live');
    expect(await menus().count()).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.getAttribute('data-testid'))).toBe('menu-target');
    expect(await page.evaluate(() => window.galleryLog.filter((line) => line === 'menu closed').length)).toBe(1);
  });

  it('ignores the arrows and Enter when every item is disabled', async () => {
    await openGallery();
    await page.getByTestId('dead-target').click({ button: 'right' });
    for (const key of ['ArrowDown', 'ArrowUp', 'Home', 'End', 'Enter', ' ']) await page.keyboard.press(key);
    expect(await page.locator('.kit-menu-item.is-active').count()).toBe(0);
    expect(await menus().count()).toBe(1);
    expect(await lastLog()).toBeNull();
  });

  it('closes only the submenu on Escape, then the menu', async () => {
    await openGallery();
    await page.getByTestId('menu-target').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Move to list' }).hover();
    await expect.poll(() => menus().count()).toBe(2);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Escape');
    expect(await menus().count()).toBe(1);
    await page.keyboard.press('Escape');
    expect(await menus().count()).toBe(0);
  });

  it('opens a submenu with Right and chooses in it', async () => {
    await openGallery();
    await page.getByTestId('menu-target').click({ button: 'right' });
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    expect(await lastLog()).toBe('chose loops');
  });

  it('closes on a press outside and does nothing for a disabled item', async () => {
    await openGallery();
    await page.getByTestId('menu-target').click({ button: 'right' });
    await page.getByRole('menuitem', { name: /Export/ }).click({ force: true });
    expect(await menus().count()).toBe(1);
    await page.mouse.click(1300, 850);
    expect(await menus().count()).toBe(0);
  });

  it.each([
    ['a text field', 'text-field', false],
    ['the page', 'log', true],
  ])('over %s the page’s own menu is suppressed: %s', async (_, testId, suppressed) => {
    await openGallery();
    const selector = testId === 'log' ? '#log' : `[data-testid="${testId}"]`;
    const prevented = await page.evaluate((where) => {
      const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      document.querySelector(where)!.dispatchEvent(event);
      return event.defaultPrevented;
    }, selector);
    expect(prevented).toBe(suppressed);
  });
});

describe('the confirm dialog', () => {
  it('cancels on Enter while the card has focus, and keeps Tab inside', async () => {
    await openGallery();
    await page.getByTestId('ask').click();
    const dialog = page.getByRole('alertdialog');
    await dialog.waitFor();
    expect(await page.evaluate(() => document.activeElement?.getAttribute('role'))).toBe('alertdialog');
    const focused: string[] = [];
    for (let step = 0; step < 5; step += 1) {
      await page.keyboard.press(step === 4 ? 'Shift+Tab' : 'Tab');
      focused.push(await page.evaluate(() => document.activeElement?.textContent ?? ''));
    }
    expect(focused).toEqual(['Cancel', 'Delete', 'Cancel', 'Delete', 'Cancel']);
    await dialog.focus();
    await page.keyboard.press('Enter');
    await expect.poll(lastLog).toBe('confirm false');
    expect(await dialog.count()).toBe(0);
  });

  it('answers true for the confirm button and false for Escape', async () => {
    await openGallery();
    await page.getByTestId('ask').click();
    await page.getByRole('button', { name: 'Delete', exact: true }).click();
    await expect.poll(lastLog).toBe('confirm true');
    await page.getByTestId('ask').click();
    await page.keyboard.press('Escape');
    await expect.poll(lastLog).toBe('confirm false');
  });

  it('asks before leaving a changed editor, and closes a clean one at once', async () => {
    await openGallery();
    await page.getByTestId('editor').click();
    await page.getByRole('button', { name: 'Cancel' }).click();
    await expect.poll(lastLog).toBe('editor closed');
    await page.getByTestId('editor').click();
    await page.getByLabel('Changed').check();
    await page.keyboard.press('Escape');
    await page.getByRole('alertdialog', { name: 'Leave without saving?' }).waitFor();
    await page.getByRole('button', { name: 'Leave' }).click();
    await expect.poll(lastLog).toBe('editor closed');
  });
});

describe('the picker', () => {
  it('picks the item named exactly as typed on Enter, even beside a create row', async () => {
    await openGallery();
    await page.getByTestId('picker').click();
    await page.keyboard.type('ambient');
    expect(await page.locator('.kit-picker-row').allTextContents()).toEqual(['Ambient', 'Ambient Pop', 'Edit genres…']);
    await page.keyboard.type(' p');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await expect.poll(lastLog).toBe('picked Ambient');
  });

  it('creates a new name, runs the highlighted row after a move, and Escape goes back to the button', async () => {
    await openGallery();
    await page.getByTestId('picker').click();
    await page.keyboard.type('Amb');
    expect(await page.locator('.kit-picker-row').allTextContents()).toContain('+ New “Amb”');
    await page.keyboard.press('Enter');
    await expect.poll(lastLog).toBe('created Amb');
    await page.getByTestId('picker').click();
    await page.keyboard.type('Amb');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await expect.poll(lastLog).toBe('picked Ambient Pop');
    await page.getByTestId('picker').click();
    await page.keyboard.press('Escape');
    expect(await page.locator('.kit-picker').count()).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.getAttribute('data-testid'))).toBe('picker');
  });
});

describe('copying', () => {
  it('copies a value with its message, and refuses a blank one silently', async () => {
    await openGallery();
    await page.getByRole('button', { name: 'Copy Catalog number' }).click();
    await expect.poll(lastLog).toBe('message Catalog number copied');
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe('PQ-0123');
    expect(await page.getByRole('button', { name: 'Copy Catalog number' }).textContent()).toContain('Copied');
    expect(await page.getByRole('button', { name: 'Copy Nothing' }).isDisabled()).toBe(true);
    await page.getByTestId('copy-blank').click();
    await expect.poll(lastLog).toBe('blank copy false');
    expect(await page.evaluate(() => window.galleryLog.filter((line) => line.startsWith('message')).length)).toBe(1);
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe('PQ-0123');
  });

  it('offers copy and clear on a row, both off while it is empty', async () => {
    await openGallery();
    await page.locator('.kit-field-row', { hasText: 'Key' }).click({ button: 'right' });
    const items = page.locator('.kit-menu-item');
    expect(await items.evaluateAll((rows) => rows.map((row) => row.getAttribute('aria-disabled')))).toEqual(['true', 'true']);
    expect(await items.first().getAttribute('aria-description')).toBe('This field is empty.');
    await page.keyboard.press('Escape');
    await page.locator('.kit-field-row', { hasText: 'BPM' }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Clear field' }).click();
    await expect.poll(lastLog).toBe('row clear');
  });
});

describe('inline edits', () => {
  it('restores the old value on Escape although leaving the field commits', async () => {
    await openGallery();
    const field = page.getByTestId('inline');
    await field.fill('Night Drive (edit)');
    await page.keyboard.press('Escape');
    expect(await field.inputValue()).toBe('Night Drive');
    expect(await page.evaluate(() => window.galleryLog.some((line) => line.startsWith('saved')))).toBe(false);
    await field.fill('Day Drive');
    await page.keyboard.press('Enter');
    await expect.poll(lastLog).toBe('saved Day Drive');
  });
});

describe('the card zones', () => {
  it('close and open all at once, the body inert while closed', async () => {
    await openGallery();
    const expanded = () => page.locator('[data-zone] .kit-zone-toggle[aria-expanded="true"]').count();
    await page.getByRole('button', { name: 'Close all' }).click();
    // Read once the click's commit is drawn: a loaded machine answers the click before it.
    await expect.poll(expanded).toBe(0);
    expect(await page.locator('[data-zone="metadata"] .kit-zone-body').evaluate((body) => (body as HTMLElement).inert)).toBe(true);
    await page.getByRole('button', { name: 'Open all' }).click();
    await expect.poll(expanded).toBe(2);
  });
});

describe('the gallery as a user sees it', () => {
  const folder = join(import.meta.dirname, '../../build/screenshots');
  it.each([
    [1440, 900],
    [1040, 640],
  ])('at %d x %d', async (width, height) => {
    mkdirSync(folder, { recursive: true });
    await openGallery({ width, height });
    await page.screenshot({ path: join(folder, `kit-${width}x${height}.png`) });
    await page.getByTestId('text-field').focus();
    await page.keyboard.press('Tab');
    await page.getByRole('button', { name: 'Merge…' }).hover();
    await page.screenshot({ path: join(folder, `kit-focus-${width}x${height}.png`) });
    await page.getByTestId('menu-target').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Move to list' }).hover();
    await expect.poll(() => menus().count()).toBe(2);
    await page.screenshot({ path: join(folder, `kit-menu-${width}x${height}.png`) });
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await page.getByTestId('picker').click();
    await page.keyboard.type('amb');
    await page.screenshot({ path: join(folder, `kit-picker-${width}x${height}.png`) });
    await page.keyboard.press('Escape');
    await page.getByTestId('ask').click();
    await page.screenshot({ path: join(folder, `kit-confirm-${width}x${height}.png`) });
  });
});
