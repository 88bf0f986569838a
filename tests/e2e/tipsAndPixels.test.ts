// The page's hover tip and the pixel corrections in the real main window:
// tips in place of native tooltips, silence after a press, overlay edges on
// device pixels at fractional scales and control widths rounded up to one.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { hostSuite } from './support/hostSuite';

const suite = hostSuite('.pq-main[aria-busy="false"]', { usageDeclined: true });

/** The main window of the empty catalogue: the setup is open unless it is told it was skipped. */
async function mainWindow(deviceScaleFactor = 1, setup = false): Promise<Page> {
  const context = suite.closeAfterCase(await suite.app.browser.newContext({ viewport: { width: 1440, height: 900 }, deviceScaleFactor }));
  // Hints were seen already: the tour keeps away from these cases.
  await context.addInitScript((skipped) => {
    if (skipped) localStorage.setItem('pq.setupSkipped', '1');
    localStorage.setItem('pq.hints', 'off');
  }, !setup);
  const page = await suite.app.page('', context);
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  return page;
}

describe('the hover tip', () => {
  it('shows below an element near the top edge, takes the title and gives it back', async () => {
    const page = await mainWindow();
    const toggle = page.locator('.pq-panel-toggle');
    await toggle.evaluate((element) => element.setAttribute('title', 'A native title'));
    await toggle.hover();
    const tip = page.locator('.hover-tip.is-shown');
    await tip.waitFor();
    expect(await tip.getAttribute('class')).toContain('below');
    expect(await tip.getAttribute('aria-hidden')).toBe('true');
    expect(await toggle.getAttribute('title')).toBeNull();
    const [box, anchor] = await Promise.all([tip.boundingBox(), toggle.boundingBox()]);
    expect(box!.y).toBeCloseTo(anchor!.y + anchor!.height + 8, 0);
    await page.mouse.move(700, 500);
    await page.locator('.hover-tip:not(.is-shown)').waitFor({ state: 'attached' });
    expect(await toggle.getAttribute('title')).toBe('A native title');
  });

  it('stays away for 450 ms after a press', async () => {
    const page = await mainWindow();
    const toggle = page.locator('.pq-panel-toggle');
    const box = (await toggle.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.locator('.hover-tip.is-shown').waitFor();
    // Taken before the press and read after the count, so a slow machine can only make the quiet time look longer.
    const pressedAt = Date.now();
    await page.mouse.down();
    await page.mouse.up();
    expect(await page.locator('.hover-tip.is-shown').count()).toBe(0);
    // Another tipped element under the pointer within the quiet time shows nothing.
    const other = page.locator('.pq-sidebar [data-tip]').first();
    await other.hover();
    const shownSoon = await page.locator('.hover-tip.is-shown').count();
    if (Date.now() - pressedAt < 400) expect(shownSoon).toBe(0);
    await page.waitForTimeout(500);
    await page.mouse.move(0, 0);
    await other.hover();
    await page.locator('.hover-tip.is-shown').waitFor();
  });
});

/** The edges of the dialog's bordered boxes, in device pixels, off the grid by more than 0.02. */
const offGrid = (page: Page) =>
  page.evaluate(() => {
    const ratio = window.devicePixelRatio;
    return [...document.querySelectorAll<HTMLElement>('[role="dialog"], [role="dialog"] .onb-door')].flatMap((element) => {
      const box = element.getBoundingClientRect();
      return [box.left, box.top].map((edge) => edge * ratio).filter((edge) => Math.abs(edge - Math.round(edge)) > 0.03);
    });
  });

describe('pixel corrections', () => {
  it.each([1.25, 1.5])('at device scale %s put the overlay edges on whole device pixels', async (scale) => {
    const page = await mainWindow(scale, true);
    await page.locator('[role="dialog"] .onb-door').first().waitFor();
    // A fractional offset the layout gives the dialog.
    await page.locator('.onb-setup').evaluate((element) => (element.style.marginTop = '0.3px'));
    await expect.poll(() => offGrid(page)).toEqual([]);
  });

  it('keeps a box on whole device pixels while the text before it changes', async () => {
    const scale = 1.5;
    const page = await mainWindow(scale, true);
    await page.locator('[role="dialog"] .onb-door').first().waitFor();
    await page.locator('[role="dialog"]').first().evaluate((dialog) => {
      const line = document.createElement('p');
      line.innerHTML = '<span id="moving-text">i</span><button id="moved-box" type="button">x</button>';
      dialog.prepend(line);
    });
    // Each text is a different fraction wide, so the box after it moves off
    // the grid and back; its nudge must follow and never pile up.
    for (const text of ['iii', 'Wide text', 'i', 'iiiii l', 'Wide text', '']) {
      await page.locator('#moving-text').evaluate((span, value) => (span.firstChild!.nodeValue = value), text);
      await expect
        .poll(() =>
          page.locator('#moved-box').evaluate((box, ratio) => {
            const left = box.getBoundingClientRect().left * ratio;
            return Math.abs(left - Math.round(left)) <= 0.03 && Math.abs(Number.parseFloat(box.style.left || '0')) <= 0.5 / ratio + 0.001;
          }, scale),
        )
        .toBe(true);
    }
  });

  it('at device scale 2 nudges nothing', async () => {
    const page = await mainWindow(2, true);
    await page.locator('[role="dialog"] .onb-door').first().waitFor();
    await page.locator('.onb-setup').evaluate((element) => (element.style.marginTop = '0.3px'));
    await page.waitForTimeout(300);
    const nudged = await page.evaluate(() =>
      [...document.querySelectorAll<HTMLElement>('[role="dialog"] *')].filter((element) => element.style.left || element.style.top || element.style.marginLeft).length,
    );
    expect(nudged).toBe(0);
  });

  it.each([
    [1.5, '73.3px', 110 / 1.5],
    [1.5, '74px', null],
  ])('at device scale %s a chip %s wide gets a minimum width of %s', async (scale, width, least) => {
    const page = await mainWindow(scale);
    await page.evaluate((chipWidth) => {
      const chip = document.createElement('button');
      chip.className = 'chip chip-sm';
      chip.id = 'rounded-chip';
      chip.style.cssText = `width: ${chipWidth}; padding: 0; border: 0; box-sizing: border-box`;
      document.body.append(chip);
    }, width);
    await page.waitForTimeout(200);
    const minWidth = await page.locator('#rounded-chip').evaluate((element) => element.style.minWidth);
    if (least === null) expect(minWidth).toBe('');
    else expect(Number.parseFloat(minWidth)).toBeCloseTo(least, 3);
  });
});
