// The views page (tests/e2e/viewsPage) and a page on a running host's own
// origin that shows it.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { pageBundle } from '../../desktop/support/pageBundle';

export interface ViewsBundle {
  script: string;
  styles: string;
}

const repository = join(import.meta.dirname, '../../..');

/** The views page as one script and one style sheet. */
export async function viewsBundle(): Promise<ViewsBundle> {
  const out = mkdtempSync(join(tmpdir(), 'quillmar-views-'));
  try {
    return await pageBundle(join(repository, 'tests/e2e/viewsPage/views.tsx'), out);
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
}

/**
 * Opens the views page as the main window on the host's own page: the
 * program's script is held back so it does not boot, and the views take the
 * page instead (the context lets their script and styles in).
 */
export async function openViewsPage(browser: Browser, origin: string, token: string, bundle: ViewsBundle): Promise<Page> {
  const context = await browser.newContext({ bypassCSP: true });
  await context.route(`${origin}/assets/**`, (route) => route.abort());
  const page = await context.newPage();
  await page.goto(`${origin}/index.html?window=main&token=${token}`);
  await page.addStyleTag({ content: bundle.styles });
  await page.addScriptTag({ content: bundle.script });
  return page;
}

/** Takes `NAME-WIDTHxHEIGHT.png` in build/screenshots at the main window's two sizes, after `arrange` at each. */
export async function screenshotsAtBothSizes(page: Page, name: string, arrange: () => Promise<void> = async () => {}): Promise<void> {
  const folder = join(repository, 'build/screenshots');
  mkdirSync(folder, { recursive: true });
  for (const [width, height] of [
    [1440, 900],
    [1040, 640],
  ]) {
    await page.setViewportSize({ width, height });
    await arrange();
    await page.screenshot({ path: join(folder, `${name}-${width}x${height}.png`) });
  }
}
