// The settings window in the desktop shell: a platform dragged into another
// group with the real pointer keeps its place when the window opens again,
// Tab and Shift+Tab stay inside it, and every tab pictured at the main
// window's two sizes.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call } from './support/pageBridge';

let app: DesktopApp;
const DB = 'sqlite:pemdro-tracks.db';
const TAB = '\uE004';
const SHIFT = '\uE008';

async function sql(query: string): Promise<unknown> {
  const answer = await call(app.main, query.startsWith('SELECT') ? 'plugin:sql|select' : 'plugin:sql|execute', { db: DB, query, values: [] });
  expect(answer).toMatchObject({ ok: expect.anything() });
  return (answer as { ok: unknown }).ok;
}

async function openSettings(tab: string): Promise<void> {
  await app.main.execute(`document.querySelector('.pq-settings').click();`);
  await until('the settings window', () => app.main.execute<boolean>(`return !!document.querySelector('.settings-card');`), 10000);
  await app.main.execute(`document.querySelector('.settings-rail-tab[data-tab="${tab}"]').click();`);
  await until(`the ${tab} tab`, () => app.main.execute<boolean>(`return !!document.querySelector('[data-tab-body="${tab}"]');`), 10000);
}

async function closeSettings(): Promise<void> {
  await app.main.execute(`document.querySelector('.settings-close').click();`);
  await until('the settings to close', () => app.main.execute<boolean>(`return !document.querySelector('.settings-card');`), 10000);
}

/** Each group's platforms as the tab shows them. */
const shownGroups = () =>
  app.main.execute<Record<string, string[]>>(
    `return Object.fromEntries([...document.querySelectorAll('.settings-group')].map((group) => [group.dataset.group, [...group.querySelectorAll('.settings-platform')].map((row) => row.dataset.platform)]));`,
  );

beforeAll(async () => {
  app = await startDesktopApp();
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await sql("INSERT INTO platform_groups (id, name, sort_order) VALUES ('rights', 'Distribution & rights', 1)");
  await sql(
    "INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p1', 'AudioJungle', 'AJ', 0, 'default-group'), ('p2', 'Pond5', 'P5', 1, 'default-group'), ('p3', 'Artlist', 'AL', 2, 'default-group'), ('q1', 'DistroKid', 'DK', 0, 'rights'), ('q2', 'BMI', 'BMI', 1, 'rights')",
  );
  await sql("INSERT INTO tracks (id, title, list_id, stage, catalog_date) VALUES ('t1', 'Rain', 'stocks', 'catalog', '2021-03-01'), ('t2', 'Storm', 'stocks', 'catalog', '2024-07-11'), ('t3', 'Drift', NULL, 'catalog', NULL)");
  await app.main.refresh();
  await until('the catalogue to load', () => app.main.execute<boolean>(`return document.querySelector('.pq-main[aria-busy="false"]') !== null;`), 30000);
}, 180_000);

afterAll(async () => {
  await app?.stop();
});

describe('the settings window in the desktop shell', () => {
  it('keeps a platform dragged into another group where it was dropped', async () => {
    await openSettings('platforms');
    expect(await shownGroups()).toEqual({ 'default-group': ['p1', 'p2', 'p3'], rights: ['q1', 'q2'] });
    const from = await app.main.middleOf('.settings-platform[data-platform="p2"] .settings-grip');
    const to = await app.main.middleOf('.settings-platform[data-platform="q2"]');
    await app.main.dragMouse(from, to);
    await until(
      'the order to be saved',
      async () => ((await sql("SELECT group_id FROM platforms WHERE id = 'p2'")) as Array<{ group_id: string }>)[0]?.group_id === 'rights',
      10000,
    );
    const saved = (await sql('SELECT id FROM platforms WHERE group_id = \'rights\' ORDER BY sort_order')) as Array<{ id: string }>;
    expect(saved.map((row) => row.id)).toContain('p2');
    expect(saved).toHaveLength(3);

    await closeSettings();
    await openSettings('platforms');
    const groups = await shownGroups();
    expect(groups['default-group']).toEqual(['p1', 'p3']);
    expect(groups.rights).toEqual(saved.map((row) => row.id));
  });

  it('keeps Tab and Shift+Tab inside the window, round it both ways', async () => {
    await openSettings('about');
    // WebKitGTK sends Shift+Tab without its key name: the trap must know it all the same.
    const stops = await app.main.execute<number>(`return document.querySelectorAll('.settings-card button, .settings-card a[href], .settings-card input').length;`);
    for (const keys of [TAB, [SHIFT, TAB]]) {
      for (let press = 0; press < stops + 2; press++) {
        await app.main.pressKeys(keys);
        expect(await app.main.execute<boolean>(`return !!document.activeElement?.closest('.settings-card');`)).toBe(true);
      }
    }
    await closeSettings();
  });

  it('pictures every tab at the window’s two sizes', async () => {
    const tabs = ['you', 'appearance', 'files', 'platforms', 'vocab', 'fields', 'checks', 'inprogress', 'exchange', 'backups', 'shortcuts', 'about'];
    for (const [width, height] of [
      [1440, 900],
      [1040, 640],
    ]) {
      await app.main.setWindowRect({ width, height });
      await until('the window size', () => app.main.execute<boolean>(`return window.innerWidth <= ${width};`), 5000);
      for (const tab of tabs) {
        await openSettings(tab);
        if (tab === 'vocab') await app.main.execute(`document.querySelector('.settings-vocabulary[data-definition="genre"] [aria-expanded]').click();`);
        await saveScreenshot(app.main, `settings-${tab}-${width}x${height}`);
        await closeSettings();
      }
      await app.main.execute(`document.querySelector('.pq-sidebar .pq-insights').click();`);
      await until('the Insights view', () => app.main.execute<boolean>(`return !!document.querySelector('.insights-chart');`), 10000);
      await saveScreenshot(app.main, `insights-${width}x${height}`);
    }
    await app.main.setWindowRect({ width: 1440, height: 900 });
  });
});
