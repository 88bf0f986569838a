// Getting started in the desktop shell: a new user's first start opens the
// setup, which leads to the start screen, its platform list, the import
// introduction and the window tour, each pictured at both window sizes; and
// the page's own tip stands in for the web view's native tooltip.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { saveScreenshot, startDesktopApp, until, type DesktopApp } from './support/desktop';
import { call } from './support/pageBridge';

let app: DesktopApp;

const shown = (selector: string) => app.main.execute<boolean>(`return document.querySelector(${JSON.stringify(selector)}) !== null;`);

/** Clicks the first element of `selector` whose text holds `text`. */
async function clickText(selector: string, text: string): Promise<void> {
  const clicked = await app.main.execute<boolean>(
    `const element = [...document.querySelectorAll(arguments[0])].find((candidate) => candidate.textContent.includes(arguments[1]));
     element?.click();
     return element !== undefined;`,
    selector,
    text,
  );
  expect(clicked, `${selector} with “${text}”`).toBe(true);
}

async function sql(query: string): Promise<void> {
  expect(await call(app.main, 'plugin:sql|execute', { db: 'sqlite:pemdro-tracks.db', query, values: [] })).toMatchObject({ ok: expect.anything() });
}

const reloaded = async () => {
  await app.main.refresh();
  await until('the main window', () => shown('.pq-main[aria-busy="false"]'), 30000);
};

beforeAll(async () => {
  app = await startDesktopApp({ firstRun: true });
  expect(await call(app.main, 'usage_set_consent', { on: false, installId: null })).toMatchObject({ ok: expect.anything() });
  // The usage question, once answered, leaves the setup the first turn.
  await reloaded();
}, 180_000);

afterAll(async () => {
  await app?.stop();
});

describe('getting started in the desktop shell', () => {
  it.each([
    [1440, 900],
    [1040, 640],
  ])('at %i x %i opens the setup, then the start screen, the import introduction and the tour', async (width, height) => {
    await app.main.setWindowRect({ width, height });
    await app.main.execute(`localStorage.removeItem('pq.setupSkipped'); localStorage.setItem('pq.hints', 'off');`);
    await reloaded();
    await until('the setup', () => shown('.onb-setup .onb-door'), 10000);
    await saveScreenshot(app.main, `onboarding-setup-${width}x${height}`);
    await clickText('.onb-setup button', 'Skip setup');
    await until('the start screen', () => shown('.onb-start'), 10000);
    expect(await app.main.execute(`return localStorage.getItem('pq.setupSkipped');`)).toBe('1');
    await saveScreenshot(app.main, `onboarding-start-${width}x${height}`);
    await clickText('.onb-start button', 'Pick your platforms');
    await until('the platform list', () => shown('.onb-setup-search'), 10000);
    await saveScreenshot(app.main, `onboarding-setup-platforms-${width}x${height}`);
    // The list's rows fit its width, so every platform's code shows whole.
    expect(await app.main.execute<number>(`const list = document.querySelector('.onb-setup-groups'); return list.scrollWidth - list.clientWidth;`)).toBe(0);
    await app.main.pressKeys('\uE00C');
    await until('the start screen again', async () => !(await shown('.onb-setup')) && (await shown('.onb-start')), 10000);
    await clickText('.onb-door', 'Import a spreadsheet');
    await until('the import introduction', () => shown('.onb-intro'), 10000);
    await saveScreenshot(app.main, `onboarding-import-intro-${width}x${height}`);
    await app.main.execute(`localStorage.removeItem('pq.importIntro'); localStorage.removeItem('pq.hintsSeen'); localStorage.setItem('pq.hints', 'on');`);
    await sql("INSERT INTO tracks (id, title, list_id, stage) VALUES ('t1', 'Rain', 'stocks', 'catalog')");
    await reloaded();
    await until('the tour', () => shown('.onb-tour-card .onb-tour-title'), 15000);
    await new Promise((resolve) => setTimeout(resolve, 600));
    await saveScreenshot(app.main, `onboarding-tour-${width}x${height}`);
    await sql('DELETE FROM tracks');
  }, 150_000);

  it('shows the page’s tip for a titled element and keeps its title from the web view', async () => {
    await app.main.execute(`localStorage.setItem('pq.setupSkipped', '1'); localStorage.setItem('pq.hints', 'off');`);
    await reloaded();
    const middle = await app.main.execute<{ x: number; y: number }>(
      `const tipped = document.createElement('button');
       tipped.id = 'tipped';
       tipped.title = 'A native title';
       tipped.textContent = 'Tipped';
       tipped.style.cssText = 'position: fixed; left: 300px; top: 300px';
       document.body.append(tipped);
       const box = tipped.getBoundingClientRect();
       return { x: box.left + box.width / 2, y: box.top + box.height / 2 };`,
    );
    await app.main.moveMouse(middle);
    await until('the tip', () => shown('.hover-tip.is-shown'), 5000);
    expect(await app.main.execute(`return [document.querySelector('.hover-tip').textContent, document.getElementById('tipped').getAttribute('title')];`)).toEqual([
      'A native title',
      null,
    ]);
    await app.main.moveMouse({ x: middle.x + 400, y: middle.y + 300 });
    await until('the tip to go', async () => !(await shown('.hover-tip.is-shown')), 5000);
    expect(await app.main.execute(`return document.getElementById('tipped').getAttribute('title');`)).toBe('A native title');
  });
});
