// The page of a benchmark in headless Chromium, launched as the suites launch it.
export { launchChromium } from '../../interface/testing/chromium.mjs';

/**
 * Opens `address` in a new page of `browser` and answers what the page sets
 * as window.__benchResult, within `timeoutMs`. Throws the result's error.
 */
export async function pageResult(browser, address, timeoutMs) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(address);
  await page.waitForFunction(() => window.__benchResult, null, { timeout: timeoutMs, polling: 200 });
  const result = await page.evaluate(() => window.__benchResult);
  await page.close();
  if (result.error) throw new Error(`${address}: ${result.error}`);
  return result;
}
