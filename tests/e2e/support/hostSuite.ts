// What most end-to-end suites share: one host for the suite, the pages a
// case opened closed after it, and the main window opened at a size; or,
// for restarts, the hosts a case starts itself; or the host alone, for the
// suites that speak its protocol themselves.
import { rmSync } from 'node:fs';
import type { BrowserContextOptions, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll } from 'vitest';
import { spawnHost, type SpawnedHost } from '../../../interface/testing/spawnHost';
import { startApp, type App } from './app';
import { sql } from './catalogSql';

export type WindowSize = { width: number; height: number };

/** What a case may leave open: a page, or a browser context of its own. */
type Closable = { close(): Promise<void> };

export interface HostSuite {
  /** The host, started before the suite's first case. */
  readonly app: App;
  /** Opens the main window at the size (1440 x 900 unless told) and waits for `ready`; the page is closed after the case. */
  mainWindow(size?: WindowSize): Promise<Page>;
  /**
   * Opens the window the query names (the main window unless told) in a
   * browser context of its own (its own storage, clock and scale) and waits
   * for `ready`; the context is closed after the case.
   */
  ownWindow(contextOptions?: BrowserContextOptions, query?: string): Promise<Page>;
  /** Keeps a page or context the case opened another way, to be closed after the case; answers it. */
  closeAfterCase<T extends Closable>(opened: T): T;
  /**
   * Opens a main window kept for the whole suite, runs the statements on the
   * catalogue, and reloads it at the size (1440 x 900 unless told) so that it
   * shows them; waits for `ready`. A refused statement fails the suite.
   */
  seededWindow(statements: string[], size?: WindowSize): Promise<Page>;
}

type StartOptions = NonNullable<Parameters<typeof startApp>[0]>;

/**
 * Starts the host with `options` before the suite's own `beforeAll` hooks
 * (call it before them) and stops it after its own `afterAll` hooks; hooks
 * registered before the call run before the host starts and after it stops,
 * and `options` given as a function are asked at the start, for what such a
 * hook made (a display). `ready` is what a new main window is waited for: the
 * sidebar, or the catalogue loaded ('.pq-main[aria-busy="false"]'). What a
 * case opened closes last-opened first, so a side window closes before the
 * main window that opened it.
 */
export function hostSuite(ready: string, options: StartOptions | (() => StartOptions) = {}): HostSuite {
  let app: App | undefined;
  const opened: Closable[] = [];
  const started = (): App => {
    if (!app) throw new Error('the suite has not started its host yet');
    return app;
  };
  beforeAll(async () => {
    app = await startApp(typeof options === 'function' ? options() : options);
  });
  afterAll(async () => {
    await app?.stop();
  });
  afterEach(async () => {
    for (const left of opened.splice(0).reverse()) await left.close();
  });
  return {
    get app() {
      return started();
    },
    async mainWindow(size = { width: 1440, height: 900 }) {
      const page = await started().page('');
      opened.push(page);
      await page.setViewportSize(size);
      await page.locator(ready).waitFor();
      return page;
    },
    async ownWindow(contextOptions = {}, query = '') {
      const context = await started().newContext(contextOptions);
      opened.push(context);
      const page = await started().page(query, context);
      await page.locator(ready).waitFor();
      return page;
    },
    closeAfterCase(left) {
      opened.push(left);
      return left;
    },
    async seededWindow(statements, size = { width: 1440, height: 900 }) {
      const page = await started().page('');
      await page.locator('.pq-sidebar').waitFor();
      await sql(page, ...statements);
      await page.setViewportSize(size);
      await page.reload();
      await page.locator(ready).waitFor();
      return page;
    },
  };
}

export interface CaseHosts {
  /** Starts a host with the options; it is stopped after the case unless the case quits it first. */
  launch(options?: StartOptions): Promise<App>;
  /** Stops a host the case started, its home kept for a later launch in the same case; answers the home. */
  quit(app: App): Promise<string>;
}

/**
 * For suites whose cases start hosts themselves (restarts, homes of their
 * own): after each case the hosts it left running are stopped with their
 * homes, and the homes it quit with are removed.
 */
export function caseHosts(): CaseHosts {
  const running: App[] = [];
  const kept: string[] = [];
  afterEach(async () => {
    await Promise.all(running.splice(0).map((app) => app.stop()));
    for (const home of kept.splice(0)) rmSync(home, { recursive: true, force: true });
  });
  return {
    async launch(options = {}) {
      const app = await startApp(options);
      running.push(app);
      return app;
    },
    async quit(app) {
      const at = running.indexOf(app);
      if (at >= 0) running.splice(at, 1);
      kept.push(app.home);
      await app.stop({ keepHome: true });
      return app.home;
    },
  };
}

/** The host alone, with no browser, started before the suite's own `beforeAll` hooks and stopped after its `afterAll` hooks. */
export function bareHostSuite(): { readonly host: SpawnedHost } {
  let host: SpawnedHost | undefined;
  beforeAll(async () => {
    host = await spawnHost();
  });
  afterAll(async () => {
    await host?.stop();
  });
  return {
    get host() {
      if (!host) throw new Error('the suite has not started its host yet');
      return host;
    },
  };
}
