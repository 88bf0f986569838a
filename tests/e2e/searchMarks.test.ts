// Search marks of the kit in Chromium, on its gallery page: the highlight
// sets over plain text and text on the accent, and the overlay of a field.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { gallerySuite } from './support/kitGallery';

const gallery = gallerySuite();
let page: Page;

beforeAll(async () => {
  page = await gallery.browser.newPage({ viewport: { width: 1440, height: 900 } });
  await page.goto(gallery.url);
  await page.getByTestId('search-card').waitFor();
}, 120_000);

/** The marked texts of each highlight set. */
const marked = () =>
  page.evaluate(() =>
    Object.fromEntries(
      ['search-match', 'search-match-on-accent'].map((name) => [name, [...(CSS.highlights.get(name) ?? [])].map((range) => range.toString())]),
    ),
  );

describe('search marks', () => {
  it('mark plain text and text on the accent in their own sets, and the field through its overlay while it is not focused', async () => {
    await page.getByTestId('search').fill('dri');
    await expect.poll(marked).toEqual({ 'search-match': ['dri'], 'search-match-on-accent': ['Dri'] });
    const overlay = page.locator('.gallery-field .match-overlay');
    await overlay.locator('mark').waitFor();
    expect(await overlay.textContent()).toBe('Rainy night drive');
    expect(await page.getByTestId('note').getAttribute('class')).toContain('is-overlaid');
    const [field, layer] = await Promise.all([page.getByTestId('note').boundingBox(), overlay.boundingBox()]);
    expect(layer).toEqual(field);

    await page.getByTestId('note').focus();
    await overlay.waitFor({ state: 'hidden' });
    expect(await page.getByTestId('note').getAttribute('class')).not.toContain('is-overlaid');
  });

  it('leave nothing marked once the search is cleared', async () => {
    await page.getByTestId('search').fill('');
    await expect.poll(marked).toEqual({ 'search-match': [], 'search-match-on-accent': [] });
    expect(await page.locator('.gallery-field .match-overlay mark').count()).toBe(0);
  });

  it('open a folded text by itself on a match, until the user folds it again', async () => {
    const area = page.getByRole('textbox', { name: 'Lyrics', exact: true });
    const folded = async () => (await area.getAttribute('class'))?.includes('is-clamped');
    expect(await folded()).toBe(true);
    await page.getByTestId('autotext-search').fill('chorus');
    await expect.poll(folded).toBe(false);
    await page.getByTestId('autotext-card').locator('.match-overlay mark').waitFor();
    await page.getByTestId('autotext-card').getByRole('button', { name: 'Show less' }).click();
    await expect.poll(folded).toBe(true);
    await page.getByTestId('autotext-search').fill('');
    await page.getByTestId('autotext-search').fill('verse');
    await page.getByTestId('autotext-card').locator('.match-overlay mark').first().waitFor();
    expect(await folded()).toBe(true);
  });
});
