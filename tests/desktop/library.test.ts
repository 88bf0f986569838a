// The Library in the desktop shell with 5,000 tracks: it scrolls to its end
// rendering only the rows near the view, a search narrows it, and under a
// display scale of 2 at zoom 110 % the row pitch stays on whole device
// pixels. Pictures of the Library, its matrix and the card at both window
// sizes are left for a person to look at.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call } from './support/pageBridge';

const DB = 'sqlite:pemdro-tracks.db';
const TRACKS = 5000;
const PLATFORMS = 8;
const STATUSES = ['uploaded', 'not_uploaded', 'pending', 'rejected'];

async function sql(app: DesktopApp, query: string): Promise<void> {
  expect(await call(app.main, 'plugin:sql|execute', { db: DB, query, values: [] })).toMatchObject({ ok: expect.anything() });
}

/** 5,000 tracks in load order t0000 … t4999 on eight platforms in two groups, with statuses spread over them. */
async function makeCatalogue(app: DesktopApp): Promise<void> {
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  await sql(app, "INSERT INTO platform_groups (id, name, sort_order) VALUES ('g2', 'Distributors', 2) ON CONFLICT DO NOTHING");
  for (let n = 0; n < PLATFORMS; n += 1) {
    const group = n < 5 ? 'default-group' : 'g2';
    await sql(app, `INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES ('p${n}', 'Platform ${n + 1}', 'P${n + 1}', ${n}, '${group}')`);
    await sql(app, `INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES ('stocks', 'p${n}', ${n})`);
  }
  await sql(
    app,
    `INSERT INTO tracks (id, title, list_id, stage, catalog_no, genre, bpm, added_at)
     WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ${TRACKS - 1})
     SELECT printf('t%04d', i), printf('Track %04d', i), 'stocks', 'catalog', i + 1, CASE i % 3 WHEN 0 THEN 'Jazz' WHEN 1 THEN 'Ambient' ELSE 'Rock' END,
            CAST(80 + i % 60 AS TEXT), datetime('2024-01-01', printf('-%d minutes', i)) FROM n`,
  );
  await sql(
    app,
    `INSERT INTO track_platform_status (id, track_id, platform_id, status)
     WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ${TRACKS - 1}), p(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM p WHERE j < ${PLATFORMS - 1})
     SELECT printf('s%04d-%d', i, j), printf('t%04d', i), printf('p%d', j),
            CASE (i * 7 + j * 3) % 5 ${STATUSES.map((status, at) => `WHEN ${at} THEN '${status}'`).join(' ')} END
     FROM n, p WHERE (i * 7 + j * 3) % 5 < 4`,
  );
  await app.main.refresh();
  await until('the catalogue to load', () => app.main.execute<boolean>(`return document.querySelector('.track-row[data-track-id="t0000"]') !== null;`), 60000);
}

const rowIds = (app: DesktopApp) => app.main.execute<string[]>(`return [...document.querySelectorAll('.track-row')].map((row) => row.getAttribute('data-track-id'));`);

describe('the Library with 5,000 tracks', () => {
  let app: DesktopApp;

  beforeAll(async () => {
    app = await startDesktopApp();
    await app.main.setWindowRect({ width: 1440, height: 900 });
    await makeCatalogue(app);
  }, 240_000);

  afterAll(async () => {
    await app?.stop();
  });

  it('scrolls to its end with only the rows near the view in the page', async () => {
    const { viewport, pitch } = await app.main.execute<{ viewport: number; pitch: number }>(`
      const list = document.querySelector('.track-list');
      const rows = list.querySelectorAll('.track-row');
      return { viewport: list.clientHeight, pitch: rows[1].getBoundingClientRect().top - rows[0].getBoundingClientRect().top };`);
    expect(pitch).toBeGreaterThan(0);
    await app.main.execute(`const list = document.querySelector('.track-list'); list.scrollTop = list.scrollHeight;`);
    await until('the last track', async () => (await rowIds(app)).includes(`t${TRACKS - 1}`), 10000);
    const rows = await rowIds(app);
    expect(rows.length).toBeLessThanOrEqual(Math.ceil(viewport / pitch) + 16);
    expect(rows.at(-1)).toBe(`t${TRACKS - 1}`);
    // Only the rows scroll: neither the page nor the view around them has anything below to move to.
    expect(
      await app.main.execute<number[]>(`const page = document.documentElement, body = document.querySelector('.pq-view-body');
        return [page.scrollHeight - page.clientHeight, body.scrollHeight - body.clientHeight];`),
    ).toEqual([0, 0]);
    await saveScreenshot(app.main, 'library-5000-end-1440x900');
  });

  it('narrows to what a search finds and marks it', async () => {
    await app.main.execute(`document.querySelector('.track-list').scrollTop = 0;`);
    await app.main.execute(`document.querySelector('input[type="search"]').focus();`);
    await app.main.pressKeys('T', 'r', 'a', 'c', 'k', ' ', '4', '3', '2');
    await until('ten tracks', async () => (await rowIds(app)).length === 10, 10000);
    expect(await rowIds(app)).toEqual(Array.from({ length: 10 }, (_, n) => `t432${n}`));
    expect(await app.main.execute<string>(`return document.querySelector('.track-row mark.search-match')?.textContent ?? '';`)).toBe('Track 432');
    await app.main.execute(`document.querySelector('[aria-label="Clear search"]').click();`);
    await until('every track again', async () => (await rowIds(app)).includes('t0000'), 10000);
  });

  it('leaves pictures of the Library, its matrix and the card at both window sizes', async () => {
    const sizes: Array<[number, number, string]> = [
      [1440, 900, 't0002'],
      [1040, 640, 't0003'],
    ];
    for (const [width, height, track] of sizes) {
      await app.main.setWindowRect({ width, height });
      await until('the window size', () => app.main.execute<boolean>(`return Math.abs(window.innerWidth - ${width}) < 40;`), 5000);
      // Columns that do not fit give way, so no row runs past the list.
      await until(
        'the columns to fit',
        () => app.main.execute<boolean>(`const row = document.querySelector('.track-row'); return row.scrollWidth <= row.clientWidth + 1 && row.getBoundingClientRect().right <= document.querySelector('.track-list').getBoundingClientRect().right + 1;`),
        5000,
      );
      await saveScreenshot(app.main, `library-matrix-${width}x${height}`);
      await app.main.execute(`document.querySelector('.track-row[data-track-id="${track}"]').click();`);
      await until('the card', () => app.main.execute<boolean>(`return document.querySelector('.track-card[data-track="${track}"] .card-title-button') !== null;`), 10000);
      // The picture is of the card as it settles, its zones drawn and its entrance played.
      await until(
        'the card to settle',
        () => app.main.execute<boolean>(`const panel = document.querySelector('.pq-panel'); return panel.querySelectorAll('.kit-zone').length > 1 && panel.getAnimations({ subtree: true }).every((animation) => animation.playState !== 'running');`),
        10000,
      );
      await saveScreenshot(app.main, `library-card-${width}x${height}`);
    }
    await app.main.setWindowRect({ width: 1440, height: 900 });
  });
});

describe('the Library at display scale 2 and zoom 110 %', () => {
  let app: DesktopApp;

  beforeAll(async () => {
    app = await startDesktopApp({ env: { GDK_SCALE: '2' } });
    await app.main.execute(`localStorage.setItem('pq.zoom', '110');`);
    await makeCatalogue(app);
  }, 240_000);

  afterAll(async () => {
    await app?.stop();
  });

  it('keeps the row pitch on whole device pixels while it scrolls', async () => {
    const { dpr, zoom } = await app.main.execute<{ dpr: number; zoom: string }>(
      `return { dpr: window.devicePixelRatio, zoom: getComputedStyle(document.documentElement).getPropertyValue('--app-zoom').trim() };`,
    );
    expect(dpr).toBe(2);
    expect(Number(zoom)).toBeCloseTo(1.1);
    for (const scrollTop of [0, 4321, 98765]) {
      const tops = await app.main.executeAsync<number[]>(`
        const done = arguments[arguments.length - 1];
        const list = document.querySelector('.track-list');
        list.scrollTop = ${scrollTop};
        requestAnimationFrame(() => requestAnimationFrame(() => done([...list.querySelectorAll('.track-row')].slice(0, 6).map((row) => row.getBoundingClientRect().top))));`);
      expect(tops.length).toBe(6);
      for (let at = 1; at < tops.length; at += 1) {
        const devicePixels = (tops[at] - tops[at - 1]) * dpr;
        expect(Math.abs(devicePixels - Math.round(devicePixels))).toBeLessThan(0.01);
      }
    }
    await saveScreenshot(app.main, 'library-scale2-zoom110');
  });
});
