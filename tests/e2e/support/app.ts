// End-to-end suites: the real host in browser mode and headless Chromium.
import type { Browser, BrowserContext, BrowserContextOptions, Page } from 'playwright-core';
import { launchChromium } from '../../../interface/testing/chromium.mjs';
import { openSocketCaller } from '../../../interface/testing/socketCaller';
import { spawnHost, type SpawnedHost } from '../../../interface/testing/spawnHost';

export interface App extends SpawnedHost {
  browser: Browser;
  context: BrowserContext;
  /** Opens index.html with this query ("window=side&mode=fill") in the context (the suite's unless told) and waits for the page to load. */
  page(query?: string, context?: BrowserContext): Promise<Page>;
  /** A browser context of its own (clock, locale, storage), started as the suite's pages are. */
  newContext(options?: BrowserContextOptions): Promise<BrowserContext>;
}

/** Counts the first-run setup as skipped and hints as off in every page of the context. */
async function skipFirstRun(context: BrowserContext): Promise<void> {
  await context.addInitScript(() => {
    if (localStorage.getItem('pq.hints') === null) localStorage.setItem('pq.hints', 'off');
    if (localStorage.getItem('pq.setupSkipped') === null) localStorage.setItem('pq.setupSkipped', '1');
  });
}

/** Answers the usage question "no" for the host's user, so its dialog never opens. */
async function declineUsage(host: SpawnedHost): Promise<void> {
  const { socket, call } = await openSocketCaller(host.origin, host.token, { bulk: false });
  try {
    const answer = await call('usage_set_consent', { on: false, installId: null });
    if ('err' in answer) throw new Error(`usage_set_consent: ${String(answer.err)}`);
  } finally {
    socket.close();
  }
}

/**
 * `firstRun` leaves the window's storage as a new user's; otherwise the
 * first-run setup counts as skipped and hints as off, so that neither covers
 * the window of suites about something else. `usageDeclined` answers the usage
 * question before any page opens.
 */
export async function startApp(
  options: { home?: string; env?: Record<string, string>; program?: string; firstRun?: boolean; usageDeclined?: boolean } = {},
): Promise<App> {
  const host = await spawnHost(options);
  if (options.usageDeclined) await declineUsage(host);
  const browser = await launchChromium();
  const newContext = async (contextOptions: BrowserContextOptions = {}) => {
    const made = await browser.newContext(contextOptions);
    if (!options.firstRun) await skipFirstRun(made);
    return made;
  };
  const context = await newContext();
  const stopHost = host.stop;
  return {
    ...host,
    browser,
    context,
    newContext,
    async page(query = '', within = context) {
      const page = await within.newPage();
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
