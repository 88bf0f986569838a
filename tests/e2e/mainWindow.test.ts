// The main window against the real host: the catalogue it opens, the
// sidebar's rows and views, the keys of undo and the failure screen.
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { caseHosts, hostSuite } from './support/hostSuite';
import { select, sql } from './support/catalogSql';
import { askInPage, installHostSockets } from './support/pageSocket';

const suite = hostSuite('.pq-sidebar', { usageDeclined: true });
/** Each case's window keeps its storage to itself: a filter or view one case leaves never narrows the next one's rows. */
const mainWindow = () => suite.ownWindow({ viewport: { width: 1440, height: 900 } });

async function loaded(page: Page): Promise<void> {
  await page.reload();
  await page.locator('.pq-main[aria-busy="false"]').waitFor();
}

const heading = async (page: Page) => [
  await page.locator('.pq-view-title').textContent(),
  await page.locator('.pq-view-count').textContent(),
];

/** The catalogue of these cases: two lists and an archived one, an unfiled track, a board track and a release. */
async function seed(page: Page): Promise<void> {
  await sql(
    page,
    'DELETE FROM tracks',
    'DELETE FROM releases',
    "DELETE FROM lists WHERE id NOT IN ('stocks')",
    "INSERT INTO lists (id, name, sort_order, color) VALUES ('beats', 'Beats', 2, '#e66767'), ('old', 'Old songs', 3, NULL)",
    "UPDATE lists SET archived = 1 WHERE id = 'old'",
    "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stocks', 'catalog'), ('t2', 'Storm', 'stocks', 'catalog'), ('t3', 'Drift', 'beats', 'catalog'), ('t4', 'Loose', NULL, 'catalog'), ('t5', 'Gone by', 'old', 'catalog'), ('w1', 'Sketch', 'stocks', 'in_progress')",
    "INSERT INTO releases (id, title) VALUES ('r1', 'First album')",
    'DELETE FROM platforms',
    "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p1', 'AudioJungle', 'AJ', 1, 'default-group'), ('p2', 'Pond5', 'P5', 2, 'default-group'), ('p3', 'Artlist', 'AL', 3, 'default-group')",
    "INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p1', 1), ('stocks', 'p2', 2), ('beats', 'p3', 1)",
    "INSERT INTO track_platform_status (track_id, platform_id, status) VALUES ('t1', 'p1', 'uploaded'), ('t1', 'p2', 'pending'), ('t2', 'p1', 'rejected'), ('t3', 'p3', 'not_uploaded')",
  );
}

describe('the main window', () => {
  it('shows the sidebar’s rows with their counts and opens every view and list', async () => {
    const page = await mainWindow();
    await seed(page);
    await loaded(page);

    expect(await page.locator('.pq-word').textContent()).toBe('quillmar');
    expect(await page.locator('.pq-board .pq-row-count').textContent()).toBe('1');
    expect(await page.locator('.pq-catalog .pq-row-count').textContent()).toBe('5');
    expect(await page.locator('.pq-lists .pq-row-label').allTextContents()).toEqual(['Audio stocks', 'Beats']);
    expect(await page.locator('.pq-lists .pq-row-count').allTextContents()).toEqual(['2', '1']);
    expect(await page.locator('.pq-list.has-list-color', { hasText: 'Beats' }).getAttribute('style')).toContain('--list-c: #e66767');
    expect(await heading(page)).toEqual(['All tracks', '5 tracks']);

    const opens: Array<[string, string, string]> = [
      ['.pq-board', 'In progress', '1 track'],
      ['.pq-releases', 'Releases', '1 release'],
      ['.pq-insights', 'Insights', '5 tracks'],
      ['.pq-list:has-text("Beats")', 'Beats', '1 track'],
      ['.pq-unfiled', 'Unfiled', '1 track'],
      ['.pq-catalog', 'All tracks', '5 tracks'],
    ];
    for (const [row, title, count] of opens) {
      await page.locator(row).click();
      expect(await heading(page)).toEqual([title, count]);
      expect(await page.locator(row).getAttribute('aria-current')).toBe('page');
    }

    // The archive opens on its heading, and stays open after a reload.
    expect(await page.locator('.pq-archive-head .pq-row-label').textContent()).toBe('Archive (1)');
    await page.locator('.pq-archive-head').click();
    await page.locator('.pq-archive-rows .pq-list', { hasText: 'Old songs' }).click();
    expect(await heading(page)).toEqual(['Old songs', '1 track']);
    await loaded(page);
    expect(await page.locator('.pq-archive-rows .pq-row-label').allTextContents()).toEqual(['Old songs']);
  });

  it('stops showing Full Catalog as the page while the duplicate names filter narrows it', async () => {
    const page = await mainWindow();
    await seed(page);
    await sql(page, "INSERT INTO tracks (id, title, list_id, stage) VALUES ('t6', 'Rain', 'beats', 'catalog')");
    await loaded(page);
    const catalog = page.locator('.pq-catalog');
    expect(await catalog.getAttribute('aria-current')).toBe('page');
    await page.getByRole('button', { name: '+ Filter' }).click();
    await page.getByLabel('Search fields').fill('Duplicate');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.track-row').count()).toBe(2);
    // The sidebar hears of the filter a render after the rows.
    await expect.poll(() => catalog.getAttribute('aria-current')).toBeNull();
    await page.getByRole('button', { name: 'Clear all' }).click();
    await expect.poll(() => catalog.getAttribute('aria-current')).toBe('page');
  });

  it('drops the Unfiled row and the Archive once nothing is unfiled or archived', async () => {
    const page = await mainWindow();
    await seed(page);
    await loaded(page);
    expect(await page.locator('.pq-unfiled').count()).toBe(1);
    expect(await page.locator('.pq-archive').count()).toBe(1);

    await sql(page, "UPDATE tracks SET list_id = 'beats' WHERE id = 't4'", 'UPDATE lists SET archived = 0');
    await loaded(page);
    expect(await page.locator('.pq-unfiled').count()).toBe(0);
    expect(await page.locator('.pq-archive').count()).toBe(0);
    expect(await page.locator('.pq-lists .pq-row-label').allTextContents()).toEqual(['Audio stocks', 'Beats', 'Old songs']);
  });

  it('keeps a dragged list in its new place after a reload', async () => {
    const page = await mainWindow();
    await seed(page);
    await loaded(page);
    const from = (await page.locator('.pq-list', { hasText: 'Beats' }).boundingBox())!;
    const to = (await page.locator('.pq-list', { hasText: 'Audio stocks' }).boundingBox())!;
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await page.mouse.down();
    for (let step = 1; step <= 10; step++) {
      await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2 + ((to.y - from.y) * step) / 10);
    }
    await page.mouse.up();
    await expect.poll(() => page.locator('.pq-lists .pq-row-label').allTextContents()).toEqual(['Beats', 'Audio stocks']);
    // The order is shown before it is written; the reload reads what was written.
    await expect.poll(() => select(page, "SELECT id FROM lists WHERE id IN ('stocks', 'beats') ORDER BY sort_order")).toEqual([{ id: 'beats' }, { id: 'stocks' }]);
    await loaded(page);
    expect(await page.locator('.pq-lists .pq-row-label').allTextContents()).toEqual(['Beats', 'Audio stocks']);
    expect(await heading(page)).toEqual(['All tracks', '5 tracks']);
  });

  it('toggles the rail with Tab and the panel with Shift+Tab, and keeps the rail in a narrow window', async () => {
    const page = await mainWindow();
    const bodyHas = (name: string) => page.evaluate((klass) => document.body.classList.contains(klass), name);
    await page.keyboard.press('Tab');
    expect(await bodyHas('sb-rail')).toBe(true);
    await page.keyboard.press('Tab');
    expect(await bodyHas('sb-rail')).toBe(false);
    await page.keyboard.press('Shift+Tab');
    expect(await bodyHas('panel-open')).toBe(true);
    await page.keyboard.press('Shift+Tab');
    expect(await bodyHas('panel-open')).toBe(false);

    await page.setViewportSize({ width: 1040, height: 640 });
    await expect.poll(() => bodyHas('sb-rail')).toBe(true);
    await page.keyboard.press('Tab');
    expect(await page.locator('.pq-flash').textContent()).toBe('Window is too narrow — the sidebar stays collapsed.');
    expect(await bodyHas('sb-rail')).toBe(true);
  });

  it('says there is nothing to undo or redo, and leaves Ctrl+Z in a typed field to the field', async () => {
    const page = await mainWindow();
    await page.keyboard.press('Control+Z');
    expect(await page.locator('.pq-flash').textContent()).toBe('Nothing to undo.');
    await page.keyboard.press('Control+Shift+Z');
    expect(await page.locator('.pq-flash').textContent()).toBe('Nothing to redo.');
    await expect.poll(() => page.locator('.pq-flash').count(), { timeout: 5000 }).toBe(0);

    await page.evaluate(() => {
      const field = document.createElement('input');
      field.id = 'typed';
      document.querySelector('.pq-view-head')!.append(field);
    });
    await page.locator('#typed').click();
    await page.keyboard.type('Rain');
    await page.keyboard.press('Control+Z');
    expect(await page.locator('#typed').inputValue()).toBe('');
    expect(await page.locator('.pq-flash').count()).toBe(0);
  });

  it('takes a duplicate back through the undo card, redoes and undoes it by keys, and renames the one copy once its card has loaded', async () => {
    const page = await mainWindow();
    await seed(page);
    await loaded(page);
    const count = async () => (await select<{ n: number }>(page, "SELECT COUNT(*) AS n FROM tracks WHERE title = 'Rain copy'"))[0].n;
    await page.locator('.track-row[data-track-id="t1"] .col-title').click();
    await page.locator('.card-title-button', { hasText: 'Rain' }).waitFor();
    await page.locator('.track-row[data-track-id="t1"]').click({ button: 'right' });
    await page.getByRole('menuitem', { name: /^Duplicate/ }).click();
    await expect.poll(count).toBe(1);
    // The copy's title opens for renaming even though its card was still reading when asked.
    await expect.poll(() => page.locator('.card-title-input').inputValue()).toBe('Rain copy');
    await page.keyboard.press('Escape');

    await page.locator('.undo-card-button').click();
    await expect.poll(count).toBe(0);
    await expect.poll(() => page.locator('.pq-flash').textContent()).toBe('Undone: Duplicated the track.');
    await page.locator('.pq-view-title').click();
    await page.keyboard.press('Control+Shift+Z');
    await expect.poll(count).toBe(1);
    await page.waitForTimeout(400);
    await page.keyboard.press('Control+Z');
    await expect.poll(count).toBe(0);
  });

  it('offers the shown track’s actions in the view header: rename, fold every zone, back to in progress', async () => {
    const page = await mainWindow();
    await seed(page);
    await loaded(page);
    expect(await page.locator('.pq-panel-actions').count()).toBe(0);
    await page.locator('.track-row[data-track-id="t2"] .col-title').click();
    await page.locator('.card-title-button', { hasText: 'Storm' }).waitFor();
    const choose = async (name: string) => {
      await page.locator('.pq-panel-actions').click();
      await page.getByRole('menuitem', { name }).click();
    };
    const openZones = () => page.locator('.pq-panel .kit-zone.is-open').count();

    await choose('Rename track');
    expect(await page.locator('.card-title-input').inputValue()).toBe('Storm');
    await page.keyboard.press('Escape');
    expect(await openZones()).toBeGreaterThan(0);
    await choose('Collapse all');
    await expect.poll(openZones).toBe(0);
    await page.locator('.pq-panel-actions').click();
    expect(await page.getByRole('menuitem').allTextContents()).toEqual(['Rename track', 'Expand all', 'Back to in progress']);
    // A press on the button, held longer than a quick click, closes its own menu and opens nothing; a press right
    // after Escape opens it.
    await page.locator('.pq-panel-actions').click({ delay: 150 });
    await expect.poll(() => page.getByRole('menuitem').count()).toBe(0);
    await page.locator('.pq-panel-actions').click();
    await page.keyboard.press('Escape');
    await choose('Expand all');
    await expect.poll(openZones).toBeGreaterThan(0);

    await choose('Back to in progress');
    await page.getByRole('alertdialog', { name: 'Move “Storm” back to in progress' }).getByRole('button', { name: 'Move back' }).click();
    await expect
      .poll(() => select(page, "SELECT stage FROM tracks WHERE id = 't2'"))
      .toEqual([{ stage: 'in_progress' }]);
  });

  it('closes the zones drawn a frame after the card’s first one when Collapse all came before them', async () => {
    const page = await mainWindow();
    await seed(page);
    await loaded(page);
    // The page's frames are held, so the card shows its first zone alone until they are let go.
    await page.evaluate(() => {
      const held: FrameRequestCallback[] = [];
      const frame = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => held.push(callback);
      (window as unknown as { letFramesGo(): void }).letFramesGo = () => {
        window.requestAnimationFrame = frame;
        for (const callback of held.splice(0)) frame(callback);
      };
    });
    await page.locator('.track-row[data-track-id="t2"] .col-title').click();
    await page.locator('.card-title-button', { hasText: 'Storm' }).waitFor();
    const zones = page.locator('.pq-panel .kit-zone');
    expect(await zones.count()).toBe(1);
    await page.locator('.pq-panel-actions').click();
    await page.getByRole('menuitem', { name: 'Collapse all' }).click();
    await expect.poll(() => page.locator('.pq-panel .kit-zone.is-open').count()).toBe(0);

    await page.evaluate(() => (window as unknown as { letFramesGo(): void }).letFramesGo());
    await expect.poll(() => zones.count()).toBeGreaterThan(1);
    expect(await page.locator('.pq-panel .kit-zone.is-open').count()).toBe(0);
  });

  it('moves the interface zoom with the zoom keys', async () => {
    const page = await mainWindow();
    const zoom = () => page.evaluate(() => document.documentElement.style.getPropertyValue('--app-zoom'));
    const slider = page.locator('.pq-zoom');
    // The same key again only after the throttle's 350 ms.
    const pressApart = async (key: string) => {
      await page.keyboard.press(key);
      await page.waitForTimeout(400);
    };
    await pressApart('Control+Equal');
    expect([await zoom(), await slider.inputValue()]).toEqual(['1.1', '110']);
    await pressApart('Control+Minus');
    expect([await zoom(), await slider.inputValue()]).toEqual(['', '100']);
    // Two presses in one turn of the page: however slow the machine, the second falls inside the throttle.
    await page.evaluate(() => {
      for (let press = 0; press < 2; press += 1) {
        document.body.dispatchEvent(new KeyboardEvent('keydown', { key: '-', code: 'Minus', ctrlKey: true, bubbles: true, cancelable: true }));
      }
    });
    expect(await zoom()).toBe('0.9');
    await page.waitForTimeout(400);
    await pressApart('Control+Minus');
    await pressApart('Control+Minus');
    expect([await zoom(), await slider.inputValue()]).toEqual(['0.8', '80']);
    await pressApart('Control+Digit0');
    expect([await zoom(), await slider.inputValue()]).toEqual(['', '100']);

    await slider.fill('123');
    expect(await zoom()).toBe('1.23');
    expect(await page.evaluate(() => localStorage.getItem('pq.zoom'))).toBe('123');
    await pressApart('Control+Digit0');
  });
});

describe('the side window bridge', () => {
  it('answers "side:hello" with "side:data", writes a "side:set" and resends the data when one fails', async () => {
    const main = await mainWindow();
    await seed(main);
    const side = await suite.app.page('window=side&mode=focus', main.context());
    suite.closeAfterCase(side);
    // A side window open before the main window starts is the Focus window.
    await loaded(main);
    // The flash lasts under two seconds; every line it shows is kept for the end.
    await main.evaluate(() => {
      const seen: string[] = [];
      (window as unknown as { flashes: string[] }).flashes = seen;
      new MutationObserver(() => {
        const text = document.querySelector('.pq-flash')?.textContent ?? '';
        if (text !== '' && seen.at(-1) !== text) seen.push(text);
      }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    await installHostSockets(side);
    const seen = await side.evaluate(async () => {
      const sockets = window.hostSockets!;
      const socket = await sockets.open('side');
      const data: Array<{ mode: string; tracks: Array<{ id: string; s: unknown[]; searchText?: string }> }> = [];
      socket.addEventListener('message', (event) => {
        const message = JSON.parse(event.data);
        if (message.event === 'side:data') data.push(message.payload);
      });
      await sockets.ask(socket, 1, 'plugin:event|listen', { event: 'side:data', target: null });
      const waitFor = async (count: number) => {
        for (let i = 0; i < 100 && data.length < count; i++) await new Promise((resolve) => setTimeout(resolve, 100));
        return data.length;
      };
      await sockets.ask(socket, 2, 'plugin:event|emit_to', { target: 'main', event: 'side:hello', payload: null });
      const afterHello = await waitFor(1);
      await sockets.ask(socket, 3, 'plugin:event|emit_to', {
        target: 'main',
        event: 'side:set',
        payload: { trackId: 'no-such-track', platformId: 'p1', status: 'uploaded' },
      });
      const afterFailure = await waitFor(afterHello + 1);
      await sockets.ask(socket, 4, 'plugin:event|emit_to', { target: 'main', event: 'side:set', payload: { trackId: 't2', platformId: 'p2', status: 'pending' } });
      await waitFor(afterFailure + 1);
      socket.close();
      const first = data[0];
      return { afterHello, afterFailure, mode: first?.mode, ids: first?.tracks.map((t) => t.id).sort(), packed: Array.isArray(first?.tracks[0]?.s) && !('searchText' in first.tracks[0]) };
    });
    expect(seen.afterHello).toBeGreaterThanOrEqual(1);
    expect(seen.afterFailure).toBeGreaterThan(seen.afterHello);
    expect(seen).toMatchObject({ mode: 'focus', ids: ['t1', 't2', 't3', 't4', 't5'], packed: true });
    expect(await main.evaluate(() => (window as unknown as { flashes: string[] }).flashes)).toContain('Couldn’t set that status. Nothing was changed.');
    const [stored] = await askInPage(main, [
      ['plugin:sql|select', { db: 'sqlite:pemdro-tracks.db', query: "SELECT status FROM track_platform_status WHERE track_id = 't2' AND platform_id = 'p2'", values: [] }],
    ]);
    expect(stored.ok).toEqual([{ status: 'pending' }]);
    await side.close();
  });
});

describe('the look of the main window', () => {
  it('saves every view at both window sizes for a person to look at', async () => {
    const folder = join(import.meta.dirname, '../../build/screenshots');
    mkdirSync(folder, { recursive: true });
    const page = await mainWindow();
    await seed(page);
    await loaded(page);
    for (const [width, height] of [
      [1440, 900],
      [1040, 640],
    ]) {
      await page.setViewportSize({ width, height });
      for (const [view, row] of [
        ['library', '.pq-catalog'],
        ['board', '.pq-board'],
        ['releases', '.pq-releases'],
        ['insights', '.pq-insights'],
      ]) {
        await page.locator(row).click();
        await page.mouse.move(width / 2, height / 2);
        await page.screenshot({ path: join(folder, `main-${view}-${width}x${height}.png`) });
        // The window itself never scrolls, and a view with a list scrolls the list alone: an element a little
        // taller than its place had let the page, or the view around the list, move by a few pixels.
        const windowOverflow = await page.evaluate(() => {
          const { scrollWidth, clientWidth, scrollHeight, clientHeight } = document.documentElement;
          return [scrollWidth - clientWidth, scrollHeight - clientHeight];
        });
        expect(windowOverflow, view).toEqual([0, 0]);
        if (view !== 'insights') expect(await page.locator('.pq-view-body').evaluate((body) => body.scrollHeight - body.clientHeight), view).toBe(0);
      }
    }
  });
});

describe('a catalogue that cannot be opened', () => {
  const hosts = caseHosts();

  it('shows the error in place of the window', async () => {
    const home = mkdtempSync(join(tmpdir(), 'quillmar-refused-'));
    const config = join(home, '.config', 'app.quillmar.desktop');
    mkdirSync(config, { recursive: true });
    writeFileSync(join(config, 'pemdro-tracks.db'), 'not a catalogue at all\n'.repeat(300));
    const refused = await hosts.launch({ home });
    const page = await refused.page('');
    const screen = page.getByRole('alertdialog', { name: 'quillmar couldn’t open your catalog' });
    await screen.waitFor();
    expect(await screen.getByRole('heading').textContent()).toBe('Your catalog didn’t open');
    await screen.getByRole('button', { name: 'Details' }).click();
    expect(await screen.getByText(/not a database|file is not/i).textContent()).toMatch(/not a database|file is not/i);
    expect(await page.locator('.pq-sidebar').count()).toBe(0);
  });
});
