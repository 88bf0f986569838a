// End-to-end suites: the real host in browser mode and headless Chromium.
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { spawnHost, type SpawnedHost } from '../../../interface/testing/spawnHost';

export const CHROMIUM_FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--autoplay-policy=no-user-gesture-required',
];

export interface App extends SpawnedHost {
  browser: Browser;
  context: BrowserContext;
  /** Opens index.html with this query ("window=side&mode=fill") and waits for the page to load. */
  page(query?: string): Promise<Page>;
}

export async function startApp(options: { home?: string; env?: Record<string, string> } = {}): Promise<App> {
  const host = await spawnHost(options);
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_FLAGS });
  const context = await browser.newContext();
  const stopHost = host.stop;
  return {
    ...host,
    browser,
    context,
    async page(query = '') {
      const page = await context.newPage();
      const params = new URLSearchParams(query);
      params.set('token', host.token);
      await page.goto(`${host.origin}/index.html?${params.toString()}`);
      return page;
    },
    async stop(stopOptions) {
      await browser.close().catch(() => {});
      await stopHost(stopOptions);
    },
  };
}
