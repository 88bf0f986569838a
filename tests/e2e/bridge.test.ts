// The page reaches the host end to end: it boots from the embedded files, and
// requests and events cross the page's own WebSocket with its cookie.
import { describe, expect, it } from 'vitest';
import { readFileSync } from 'node:fs';
import { hostSuite } from './support/hostSuite';
import { installHostSockets } from './support/pageSocket';

const appVersion: string = JSON.parse(
  readFileSync(new URL('../../configuration/app.json', import.meta.url), 'utf8'),
).version;

const suite = hostSuite('#root');

describe('browser shell', () => {
  it('boots the page and answers commands and events over the page socket', async () => {
    const page = suite.closeAfterCase(await suite.app.page());
    await expect.poll(() => page.locator('#root').innerText()).toContain('quillmar');

    await installHostSockets(page);
    const result = await page.evaluate(async () => {
      const { open, ask } = window.hostSockets!;
      const side = await open('side');
      const main = await open('main');
      const version = await ask(main, 1, 'plugin:app|version', {});
      const listened = await ask(side, 2, 'plugin:event|listen', { event: 'side:hello', target: null });
      const arrived = new Promise<Record<string, unknown>>((resolve) => {
        side.addEventListener('message', (event) => {
          const message = JSON.parse(event.data);
          if (message.event) resolve(message);
        });
      });
      await ask(main, 3, 'plugin:event|emit_to', { target: 'side', event: 'side:hello', payload: { n: 1 } });
      const refused = await ask(main, 4, 'plugin:window|set_title', { title: 'x' });
      return { version, listened, event: await arrived, refused };
    });

    expect(result.version).toEqual({ id: 1, ok: appVersion });
    expect(result.event).toMatchObject({ event: 'side:hello', payload: { n: 1 }, target: 'side' });
    expect(result.event.id).toBe(result.listened.ok);
    expect(result.refused).toEqual({ id: 4, err: 'Command plugin:window|set_title not allowed by ACL' });
  });
});
