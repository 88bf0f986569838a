// Getting started against the real host: the first-run setup with its doors
// and platforms, the start screen, the hints default and the import
// introduction before the first import, and pictures of each.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sineSource, writeTone } from '../../interface/testing/tones.mjs';
import { select, sql } from './support/catalogSql';
import { caseHosts, hostSuite } from './support/hostSuite';
import { askInPage } from './support/pageSocket';

const folder = mkdtempSync(join(tmpdir(), 'quillmar-onboarding-'));
const sheet = join(folder, 'tracks.csv');
writeFileSync(sheet, 'Title,Genre\nRain,Ambient\nGlass,Piano\n');

const suite = hostSuite('.pq-main[aria-busy="false"]', { env: { QUILLMAR_TEST_DIALOG_PATH: sheet }, firstRun: true });
const hosts = caseHosts();
/** What the first page of a fresh installation found. */
let firstStart = { setupShown: false, hints: null as string | null };

beforeAll(async () => {
  const page = await suite.app.page('');
  const [answer] = await askInPage(page, [['usage_set_consent', { on: false, installId: null }]]);
  expect(answer.err).toBeUndefined();
  // The usage question, once answered, leaves the setup the first turn.
  await page.reload();
  await page.locator('.onb-setup').waitFor();
  firstStart = { setupShown: true, hints: await page.evaluate(() => localStorage.getItem('pq.hints')) };
  await page.close();
});

afterAll(() => {
  rmSync(folder, { recursive: true, force: true });
});

/** An empty catalogue and the window's storage as given, then the main window loaded again. */
async function freshWindow(stored: Record<string, string> = {}): Promise<Page> {
  const page = suite.closeAfterCase(await suite.app.page(''));
  await page.setViewportSize({ width: 1440, height: 900 });
  await sql(page, 'DELETE FROM tracks', 'DELETE FROM list_platforms', 'DELETE FROM platforms');
  // The window settles its hints at its start and records its version once it
  // has asked for it; cleared after both, nothing comes back.
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  await page.waitForFunction(() => localStorage.getItem('pq.lastVersion') !== null);
  await page.evaluate((items) => {
    const keep = localStorage.getItem('pq.lastVersion');
    localStorage.clear();
    if (keep) localStorage.setItem('pq.lastVersion', keep);
    for (const [key, value] of Object.entries(items)) localStorage.setItem(key, value);
  }, stored);
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
  return page;
}

describe('the first-run setup', () => {
  it('opens on the first start of an empty catalogue, with hints on', () => {
    expect(firstStart).toEqual({ setupShown: true, hints: 'on' });
  });

  it.each([
    ['import', 'A spreadsheet of my tracks', ['.onb-intro']],
    ['scratch', "A track I'm writing", ['.pq-view-title:text("In progress")', '.add-track[role="dialog"]']],
  ])('the %s door leads on', async (_door, question, next) => {
    const page = await freshWindow({ 'pq.hints': 'on' });
    await page.locator('.onb-setup .onb-door', { hasText: question }).click();
    for (const selector of next) await page.locator(selector).waitFor();
    expect(await page.locator('.onb-setup').count()).toBe(0);
  });

  it('the folder door leads to the folder window with what it found there', async () => {
    // The picked folder is the host's: one of its own, with a track in it.
    const music = mkdtempSync(join(tmpdir(), 'quillmar-onboarding-music-'));
    writeTone(join(music, 'Night Drive.wav'), sineSource(440, 2));
    const own = await hosts.launch({ env: { QUILLMAR_TEST_DIALOG_PATH: music }, firstRun: true, usageDeclined: true });
    try {
      const page = await own.page('');
      await page.setViewportSize({ width: 1440, height: 900 });
      await page.locator('.onb-setup .onb-door', { hasText: 'Folders of music' }).click();
      const found = page.getByRole('dialog', { name: 'What quillmar found' });
      await found.waitFor();
      await expect.poll(() => found.getByRole('button', { name: 'Add 1 track' }).count()).toBe(1);
      expect(await page.locator('.onb-setup').count()).toBe(0);
    } finally {
      rmSync(music, { recursive: true, force: true });
    }
  });

  it('opens again after Clear catalog of everything, with hints on again', async () => {
    const page = await freshWindow({ 'pq.setupSkipped': '1', 'pq.hints': 'off' });
    await sql(page, "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stocks', 'catalog')");
    await page.evaluate(() => localStorage.setItem('pq.settingsTab', 'exchange'));
    await page.reload();
    await page.locator('.pq-main[aria-busy="false"]').waitFor();
    await page.locator('.pq-sidebar').getByRole('button', { name: /^Settings/ }).click();
    await page.getByRole('button', { name: 'Clear catalog…' }).click();
    const clear = page.getByRole('alertdialog', { name: 'Clear catalog' });
    await clear.getByRole('radio', { name: 'Everything' }).click();
    await clear.getByRole('button', { name: 'Reset everything' }).click();
    await page.locator('.onb-setup .onb-door').first().waitFor();
    expect(await select(page, 'SELECT COUNT(*) AS n FROM tracks')).toEqual([{ n: 0 }]);
    expect(await page.evaluate(() => [localStorage.getItem('pq.setupSkipped'), localStorage.getItem('pq.hints')])).toEqual([null, 'on']);
  });

  it('once skipped stays away after a restart, and the start screen offers the doors', async () => {
    const page = await freshWindow();
    await page.locator('.onb-setup button', { hasText: 'Skip setup' }).click();
    expect(await page.evaluate(() => localStorage.getItem('pq.setupSkipped'))).toBe('1');
    await page.reload();
    await page.locator('.onb-start').waitFor();
    expect(await page.locator('.onb-setup').count()).toBe(0);
    expect(await page.locator('[data-hint="doors"] .onb-door-title').allTextContents()).toEqual([
      "Add a track I'm writing",
      'Add folders of music',
      'Import a spreadsheet',
    ]);
    expect(await page.locator('.onb-start-section', { hasText: 'None yet.' }).count()).toBe(1);
  });

  it('at step 2 ignores Escape while a platform is ticked, offers own platforms and writes in preset order', async () => {
    const page = await freshWindow({ 'pq.setupSkipped': '1' });
    await page.locator('.onb-start button', { hasText: 'Pick your platforms' }).click();
    await page.locator('.onb-setup-search').waitFor();
    const search = page.locator('.onb-setup-search');
    for (const typed of ['x', 'pond5', 'Pond5']) {
      await search.fill(typed);
      expect(await page.locator('.onb-own-row').count(), typed).toBe(0);
    }
    await page.locator('.onb-platform', { hasText: 'Pond5' }).click();
    await search.fill('Beatsy');
    expect(await page.locator('.onb-own-row').textContent()).toBe('Add “Beatsy” as your own platformBEA');
    await search.press('Enter');
    expect(await search.inputValue()).toBe('');
    await page.locator('.onb-platform', { hasText: 'Envato / AudioJungle' }).click();
    expect(await page.locator('.onb-count').textContent()).toBe('3 selected');
    await page.keyboard.press('Escape');
    expect(await page.locator('.onb-setup').count()).toBe(1);
    await page.locator('.onb-setup button', { hasText: 'Add platforms' }).click();
    await page.locator('.onb-setup').waitFor({ state: 'detached' });
    const platforms = await select(page, 'SELECT p.name, p.code FROM list_platforms l JOIN platforms p ON p.id = l.platform_id ORDER BY l.sort_order');
    expect(platforms).toEqual([
      { name: 'Envato / AudioJungle', code: 'ENV' },
      { name: 'Pond5', code: 'P5' },
      { name: 'Beatsy', code: 'BEA' },
    ]);
    await page.locator('.onb-start').waitFor();
    expect(await page.locator('.onb-start-section', { hasText: 'None yet.' }).count()).toBe(0);
  });

  it('at step 2 with nothing ticked, Escape skips', async () => {
    const page = await freshWindow({ 'pq.setupSkipped': '1' });
    await page.locator('.onb-start button', { hasText: 'Pick your platforms' }).click();
    await page.locator('.onb-setup-search').waitFor();
    await page.keyboard.press('Escape');
    await page.locator('.onb-setup').waitFor({ state: 'detached' });
  });
});

describe('the hints default', () => {
  it.each([
    [{}, 'on'],
    [{ 'pq.lastVersion': '1.0.0' }, 'off'],
    [{ 'pq.lastVersion': '1.0.0', 'pq.hints': 'on' }, 'on'],
  ])('with %j stored becomes %s', async (stored, hints) => {
    // A context of its own, its storage written before any page script runs:
    // a page of the suite's context could record its version after the
    // storage was cleared and so turn a first start into an upgrade.
    const context = suite.closeAfterCase(await suite.app.newContext());
    await context.addInitScript((items) => {
      for (const [key, value] of Object.entries(items)) localStorage.setItem(key, value);
    }, stored);
    const page = await suite.app.page('', context);
    await page.locator('.pq-sidebar').waitFor();
    await expect.poll(() => page.evaluate(() => localStorage.getItem('pq.hints'))).toBe(hints);
  });
});

describe('the import introduction', () => {
  it.each([
    ['Choose spreadsheet…', 2, null, 1],
    ['Skip', 1, 'seen', 0],
  ])('“%s” opens the import window', async (button, stepsBefore, seen, guides) => {
    const page = await freshWindow({ 'pq.setupSkipped': '1' });
    await page.locator('.onb-door', { hasText: 'Import a spreadsheet' }).click();
    await page.locator('.onb-intro').waitFor();
    expect(await page.locator('.onb-intro img').first().getAttribute('alt')).toContain('A usual producer');
    if (stepsBefore === 2) {
      await page.locator('.onb-intro button', { hasText: 'Next' }).click();
      await page.locator('.onb-morph.is-app').waitFor();
    }
    await page.locator('.onb-intro button', { hasText: button }).click();
    await page.locator('.ic-window').waitFor();
    // After the last button the window opens in its guide, which marks the introduction seen when it ends.
    await page.locator('.ic-table').waitFor();
    expect(await page.locator('.ig-card').count()).toBe(guides);
    expect(await page.evaluate(() => localStorage.getItem('pq.importIntro'))).toBe(seen);
  });
});

describe('the window tour', () => {
  it('steps through its anchors; skipping turns hints off; on again shows it and the import introduction once more', async () => {
    const page = await freshWindow({ 'pq.hints': 'on' });
    const answers = await askInPage(
      page,
      [
        "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p5', 'Pond5', 'P5', 1, 'default-group')",
        "INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p5', 1)",
        "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stocks', 'catalog'), ('t2', 'Glass', 'stocks', 'catalog')",
      ].map((query) => ['plugin:sql|execute', { db: 'sqlite:pemdro-tracks.db', query, values: [] }]),
    );
    for (const answer of answers) expect(answer.err).toBeUndefined();
    await page.reload();
    const card = page.locator('.onb-tour-card');
    const title = card.locator('.onb-tour-title');
    await title.filter({ hasText: 'Your lists.' }).waitFor();

    /** The highlight frame holds every anchor of the step. */
    const frameHolds = async (selector: string) => {
      const [frame, anchor] = await Promise.all([page.locator('.onb-tour-frame').boundingBox(), page.locator(selector).first().boundingBox()]);
      return frame!.x <= anchor!.x && frame!.y <= anchor!.y && frame!.x + frame!.width >= anchor!.x + anchor!.width - 1;
    };
    await expect.poll(() => frameHolds('[data-hint="lists"]')).toBe(true);
    expect(await card.locator('.onb-tour-count').textContent()).toMatch(/^1 of \d$/);
    await card.locator('button', { hasText: 'Next' }).click();
    await title.filter({ hasText: 'Your platforms.' }).waitFor();
    await expect.poll(() => frameHolds('[data-hint="platforms"]')).toBe(true);
    await card.locator('button', { hasText: 'Next' }).click();
    await title.filter({ hasText: 'One row is one track.' }).waitFor();
    await card.locator('button', { hasText: 'Next' }).click();
    await title.filter({ hasText: 'Open a track.' }).waitFor();
    await card.locator('button', { hasText: 'Back' }).click();
    await title.filter({ hasText: 'One row is one track.' }).waitFor();

    await card.locator('button', { hasText: 'Skip' }).click();
    await card.waitFor({ state: 'detached' });
    await page.locator('.pq-flash', { hasText: 'Hints are off. Settings → Appearance → Show hints brings them back.' }).waitFor();
    expect(await page.evaluate(() => [localStorage.getItem('pq.hints'), localStorage.getItem('pq.importIntro')])).toEqual(['off', 'seen']);

    // What the Show hints switch does.
    await page.evaluate(() => {
      localStorage.setItem('pq.hints', 'on');
      localStorage.removeItem('pq.hintsSeen');
      localStorage.removeItem('pq.importIntro');
      window.dispatchEvent(new Event('pq:hints'));
    });
    await title.filter({ hasText: 'Your lists.' }).waitFor();
    await page.locator('.pq-add').click();
    await page.locator('.kit-menu [role="menuitem"]', { hasText: 'Import a table…' }).click();
    await page.locator('.onb-intro').waitFor();
  });
});

describe('finishing the tours', () => {
  /** Platforms on the default list and the given tracks, then the window loaded again. */
  async function seeded(page: Page, tracks: string) {
    const answers = await askInPage(
      page,
      [
        "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p5', 'Pond5', 'P5', 1, 'default-group')",
        "INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p5', 1)",
        tracks,
      ].map((query) => ['plugin:sql|execute', { db: 'sqlite:pemdro-tracks.db', query, values: [] }]),
    );
    for (const answer of answers) expect(answer.err).toBeUndefined();
    await page.reload();
  }

  /** The card's title, its counter and whether the highlight frame holds the first element of the selector. */
  async function where(page: Page, selector: string) {
    const card = page.locator('.onb-tour-card');
    const [frame, anchor] = await Promise.all([page.locator('.onb-tour-frame').boundingBox(), page.locator(selector).first().boundingBox()]);
    // The frame stays inside the window: the anchor counts as far as it is in view.
    const view = page.viewportSize()!;
    const right = anchor ? Math.min(anchor.x + anchor.width, view.width - 2) : 0;
    const holds = frame !== null && anchor !== null && frame.x <= anchor.x && frame.y <= Math.max(anchor.y, 2) && frame.x + frame.width >= right - 1;
    return [await card.locator('.onb-tour-title').textContent(), await card.locator('.onb-tour-count').textContent(), holds];
  }

  it('the window tour counts every step, shows the card and ends as seen', async () => {
    const page = await freshWindow({ 'pq.hints': 'on', 'pq.setupSkipped': '1' });
    await seeded(page, "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stocks', 'catalog'), ('t2', 'Glass', 'stocks', 'catalog')");
    const card = page.locator('.onb-tour-card');
    const steps: Array<[string, string, string]> = [
      ['Your lists.', '1 of 6', '[data-hint="lists"]'],
      ['Your platforms.', '2 of 6', '[data-hint="platforms"]'],
      ['One row is one track.', '3 of 6', '[data-hint="row-statuses"]'],
      ['Open a track.', '4 of 6', '[data-hint="tracks"]'],
      ['The track card.', '5 of 6', '[data-hint="card"]'],
      ['Find tracks.', '6 of 6', '[data-hint="search"]'],
    ];
    for (const [title, count, anchor] of steps) {
      await card.locator('.onb-tour-title', { hasText: title }).waitFor();
      await expect.poll(() => where(page, anchor)).toEqual([title, count, true]);
      if (title === 'Open a track.') await page.locator('.track-title', { hasText: 'Rain' }).first().click();
      else await card.locator('button', { hasText: title === 'Find tracks.' ? 'Done' : 'Next' }).click();
    }
    await card.waitFor({ state: 'detached' });
    expect(JSON.parse((await page.evaluate(() => localStorage.getItem('pq.hintsSeen'))) ?? '[]')).toContain('window');
    expect(await page.evaluate(() => localStorage.getItem('pq.hints'))).toBe('on');
  });

  it('the board tour opens the first card, points into it and can be finished', async () => {
    const page = await freshWindow({ 'pq.hints': 'on', 'pq.setupSkipped': '1', 'pq.hintsSeen': '["window"]' });
    await seeded(page, "INSERT INTO tracks (id, title, list_id, stage, wip_sort) VALUES ('w1', 'Sketch one', 'stocks', 'in_progress', 1)");
    await page.locator('.pq-main[aria-busy="false"]').waitFor();
    await page.locator('.pq-board').click();
    const card = page.locator('.onb-tour-card');
    const steps: Array<[string, string, string]> = [
      ['Your board.', '1 of 3', '.ip-board .ip-col'],
      ['The track card.', '2 of 3', '[data-hint="card-todo"]'],
      ['Mark ready.', '3 of 3', '[data-hint="mark-ready"]'],
    ];
    for (const [title, count, anchor] of steps) {
      await card.locator('.onb-tour-title', { hasText: title }).waitFor();
      await expect.poll(() => where(page, anchor)).toEqual([title, count, true]);
      await card.locator('button', { hasText: title === 'Mark ready.' ? 'Done' : 'Next' }).click();
    }
    await card.waitFor({ state: 'detached' });
    expect(JSON.parse((await page.evaluate(() => localStorage.getItem('pq.hintsSeen'))) ?? '[]')).toContain('board');
  });

  it('the start screen tour leaves "Pick your platforms" free to press', async () => {
    const page = await freshWindow({ 'pq.hints': 'on', 'pq.setupSkipped': '1' });
    const card = page.locator('.onb-tour-card');
    await card.locator('.onb-tour-title', { hasText: 'Bring your tracks in.' }).waitFor();
    const pick = page.locator('.onb-start button', { hasText: 'Pick your platforms' });
    const apart = async () => {
      const [a, b] = await Promise.all([card.boundingBox(), pick.boundingBox()]);
      return a !== null && b !== null && (a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y);
    };
    await expect.poll(apart).toBe(true);
    await pick.click();
    await page.locator('.onb-setup-search').waitFor();
  });
});

describe('the tour after marking ready on the board', () => {
  it('points at Full Catalog and shows it; the set is seen afterwards', async () => {
    const page = await freshWindow({ 'pq.hints': 'on', 'pq.setupSkipped': '1', 'pq.hintsSeen': '["window","board"]' });
    const answers = await askInPage(
      page,
      [
        "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p5', 'Pond5', 'P5', 1, 'default-group')",
        "INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p5', 1)",
        "INSERT INTO tracks (id, title, list_id, stage, wip_sort) VALUES ('w1', 'Sketch one', 'stocks', 'in_progress', 1), ('w2', 'Sketch two', 'stocks', 'in_progress', 2)",
      ].map((query) => ['plugin:sql|execute', { db: 'sqlite:pemdro-tracks.db', query, values: [] }]),
    );
    for (const answer of answers) expect(answer.err).toBeUndefined();
    await page.reload();
    await page.locator('.pq-main[aria-busy="false"]').waitFor();
    await page.locator('.pq-board').click();
    await page.locator('.board-card', { hasText: 'Sketch one' }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Mark ready' }).click();
    const card = page.locator('.onb-tour-card');
    await card.locator('.onb-tour-title', { hasText: 'It is in your catalog now.' }).waitFor();
    await card.locator('button', { hasText: 'Show me' }).click();
    await page.locator('.pq-view-title').filter({ hasText: /^(All tracks|Full Catalog)$/ }).waitFor();
    await card.waitFor({ state: 'detached' });
    expect(JSON.parse((await page.evaluate(() => localStorage.getItem('pq.hintsSeen'))) ?? '[]')).toContain('ready');
  });
});

describe('the look of getting started', () => {
  it.each([
    [1440, 900],
    [1040, 640],
  ])('saves the setup, the start screen, the import introduction and the tour at %i x %i for a person to look at', async (width, height) => {
    const shots = join(import.meta.dirname, '../../build/screenshots');
    mkdirSync(shots, { recursive: true });
    const page = await freshWindow();
    await page.setViewportSize({ width, height });
    const picture = (name: string) => page.screenshot({ path: join(shots, `onboarding-${name}-${width}x${height}.png`) });
    await page.locator('.onb-setup .onb-door').first().waitFor();
    await picture('setup');
    await page.locator('.onb-setup button', { hasText: 'Skip setup' }).click();
    await page.locator('.onb-start').waitFor();
    await picture('start');
    await page.locator('.onb-start button', { hasText: 'Pick your platforms' }).click();
    await page.locator('.onb-setup-search').waitFor();
    await picture('setup-platforms');
    // The long list scrolls inside a dialog that stays clear of the window's edges; its padding once took it to the full height.
    const card = (await page.locator('.onb-setup').boundingBox())!;
    expect(card.y).toBeGreaterThanOrEqual(16);
    expect(card.y + card.height).toBeLessThanOrEqual(height - 16);
    // Rows as wide as the list, padding included: a wider row cut the platform codes off at the right.
    const sideways = await page.locator('.onb-setup-groups').evaluate((list) => {
      const right = list.getBoundingClientRect().right;
      const cut = [...list.querySelectorAll('.onb-code')].filter((code) => code.getBoundingClientRect().right > right).map((code) => code.textContent);
      return { overflow: list.scrollWidth - list.clientWidth, cut };
    });
    expect(sideways).toEqual({ overflow: 0, cut: [] });
    await page.keyboard.press('Escape');
    await page.locator('.onb-setup').waitFor({ state: 'detached' });
    await page.locator('.onb-door', { hasText: 'Import a spreadsheet' }).click();
    await page.locator('.onb-intro').waitFor();
    await picture('import-intro');
    await page.locator('.onb-intro button', { hasText: 'Next' }).click();
    await page.locator('.onb-morph.is-app').waitFor();
    await page.waitForTimeout(1000);
    await picture('import-intro-app');

    const tour = await freshWindow({ 'pq.hints': 'on', 'pq.setupSkipped': '1' });
    await tour.setViewportSize({ width, height });
    const [answer] = await askInPage(tour, [
      ['plugin:sql|execute', { db: 'sqlite:pemdro-tracks.db', query: "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stocks', 'catalog')", values: [] }],
    ]);
    expect(answer.err).toBeUndefined();
    await tour.reload();
    await tour.locator('.onb-tour-card .onb-tour-title').waitFor();
    await tour.waitForTimeout(600);
    await tour.screenshot({ path: join(shots, `onboarding-tour-${width}x${height}.png`) });
  });
});
