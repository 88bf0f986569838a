import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { hostSuite } from './support/hostSuite';

const suite = hostSuite('#root h1');

async function open(query: string): Promise<Page> {
  const page = suite.closeAfterCase(await suite.app.page(query));
  await page.locator('#root h1').waitFor();
  return page;
}

const logText = () => suite.app.logText();

describe('window kind', () => {
  it('boots the side window in Fill for window=side&mode=fill', async () => {
    const page = await open('window=side&mode=fill');
    expect(await page.locator('#root h1').textContent()).toBe('Fill');
    expect(await page.evaluate(() => document.body.classList.contains('is-side-window'))).toBe(true);
  });

  it.each(['window=side&mode=focus', 'window=side&mode=Fill', 'window=side'])(
    'boots the side window in Focus for %s',
    async (query) => {
      const page = await open(query);
      expect(await page.locator('#root h1').textContent()).toBe('Focus');
    },
  );

  it.each(['', 'window=main&mode=fill', 'window=sidebar', 'window=SIDE'])('boots the main window for "%s"', async (query) => {
    const page = await open(query);
    expect(await page.locator('#root h1').textContent()).toBe('quillmar');
    expect(await page.evaluate(() => document.body.classList.contains('is-side-window'))).toBe(false);
  });

  it('starts dark, in the interface language, with Montserrat installed', async () => {
    const page = await open('');
    const facts = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      background: getComputedStyle(document.body).backgroundColor,
      fonts: document.querySelector('style[data-montserrat-fonts]')?.textContent ?? '',
    }));
    expect(facts.lang).toBe('en');
    expect(facts.background).toBe('rgb(10, 10, 9)');
    for (const weight of [400, 500, 600, 700, 800]) expect(facts.fonts).toContain(`/montserrat-${weight}.woff2`);
    const font = await page.request.get(`${suite.app.origin}/montserrat-700.woff2`);
    expect(font.status()).toBe(200);
  });
});

describe('language', () => {
  it('reloads a second open window in Russian when the first switches pq.lang to ru', async () => {
    const main = await open('');
    const side = await open('window=side&mode=fill');
    await side.evaluate(() => ((window as unknown as { bootMark: boolean }).bootMark = true));

    await main.evaluate(() => localStorage.setItem('pq.lang', 'ru'));

    await expect.poll(() => side.evaluate(() => document.documentElement.lang), { timeout: 10000 }).toBe('ru');
    await side.locator('#root h1').waitFor();
    expect(await side.locator('#root h1').textContent()).toBe('Заполнение');
    expect(await side.evaluate(() => 'bootMark' in window)).toBe(false);

    // Back to the system language, which is English here.
    await main.evaluate(() => localStorage.removeItem('pq.lang'));
    await expect.poll(() => side.evaluate(() => document.documentElement.lang), { timeout: 10000 }).toBe('en');
  });

  it.each([
    ['ru-RU', 'ru', 'Заполнение'],
    ['uk-UA', 'en', 'Fill'],
  ])('without a setting follows the system language %s', async (locale, lang, title) => {
    const page = await suite.ownWindow({ locale }, 'window=side&mode=fill');
    expect(await page.evaluate(() => document.documentElement.lang)).toBe(lang);
    expect(await page.locator('#root h1').textContent()).toBe(title);
  });
});

describe('side window error note', () => {
  it('shows errors for 6 s from the first and forwards them to the log through uiLog', async () => {
    // Alone, so that its fake clock touches no other page.
    const page = await suite.ownWindow({}, 'window=side&mode=fill');
    await page.clock.install();
    // Paused: only runFor moves the page's time, however slow the machine is.
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));

    await page.evaluate(() =>
      window.dispatchEvent(
        new ErrorEvent('error', { message: 'first', error: new Error('first'), filename: 'fill.js', lineno: 12 }),
      ),
    );
    const note = page.locator('#side-error');
    expect(await note.textContent()).toBe('Something went wrong: first');
    expect(await note.getAttribute('role')).toBe('status');
    expect(await page.evaluate(() => document.body.firstElementChild?.id)).toBe('side-error');

    await page.clock.runFor(3000);
    await page.evaluate(() => {
      void Promise.reject(new Error('second'));
    });
    await expect.poll(() => note.textContent()).toBe('Something went wrong: Error: second');

    await page.clock.runFor(2900);
    expect(await note.count()).toBe(1);
    await page.clock.runFor(200);
    expect(await note.count()).toBe(0);

    await expect
      .poll(logText, { timeout: 10000 })
      .toMatch(/\[ERROR\] ui: first — fill\.js:12\n[^]*\[ERROR\] ui: unhandled rejection: Error: second\n/);
  });
});
