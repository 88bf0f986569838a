// The page of a benchmark in headless Chromium, launched as the suites launch it.
import { launchChromium } from '../../interface/testing/chromium.mjs';
import { profileSpans } from './cpuProfile.mjs';
import { startHost } from './host.mjs';

export { launchChromium };

/**
 * Opens `address` in a new page of `browser` (of `viewport` when given) and
 * answers what the page sets as window.__benchResult, within `timeoutMs`;
 * with `profile`, also the CPU profiles of the spans the page names with
 * console.profile, as `profiles` (title to printable lines). Throws the
 * result's error.
 */
export async function pageResult(browser, address, timeoutMs, viewport, profile = false) {
  const page = await browser.newPage(viewport ? { viewport } : {});
  page.on('pageerror', (error) => console.error('page error:', error.message));
  try {
    const spans = profile ? await profileSpans(page) : null;
    await page.goto(address);
    await page.waitForFunction(() => window.__benchResult, null, { timeout: timeoutMs, polling: 200 });
    const result = await page.evaluate(() => window.__benchResult);
    if (result.error) throw new Error(`${address}: ${result.error}`);
    return spans ? { ...result, profiles: Object.fromEntries(spans()) } : result;
  } finally {
    await page.close();
  }
}

/**
 * Makes the catalogue in one launch of the browser shell on `home` (the page's
 * "generate" phase) and measures it in the next ("measure"), as a user opens
 * the application on a catalogue that exists. Answers both pages' results
 * (with `profile`, the measuring page's as pageResult gives them); throws the
 * first failure, with every host and the browser stopped.
 */
export async function generateThenMeasure(binary, home, { timeoutMs, viewport, profile = false } = {}) {
  const browser = await launchChromium();
  const run = async (phase) => {
    const host = await startHost(binary, { home });
    try {
      return await pageResult(browser, host.pageAddress(`&phase=${phase}`), timeoutMs, viewport, profile && phase === 'measure');
    } finally {
      await host.stop();
    }
  };
  try {
    const generated = await run('generate');
    return { generated, result: await run('measure') };
  } finally {
    await browser.close();
  }
}
