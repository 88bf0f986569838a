// Debian's Chromium, headless, for the benchmarks whose page runs in a browser.
import { chromium } from 'playwright-core';

const FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

/** Launches it with the benchmarks' flags and `extraFlags`. */
export function launchChromium(extraFlags = []) {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: [...FLAGS, ...extraFlags] });
}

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
