// Backups end to end: a page asks for a copy and sees it listed, and the next
// launch of the host takes its own copy before any window opens the catalogue.
import { readFileSync, rmSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { afterAll, describe, expect, it } from 'vitest';
import { startApp, type App } from './support/app';

type Answer = { id: number; ok?: unknown; err?: string };

const started: App[] = [];
let home = '';

afterAll(async () => {
  await Promise.all(started.map((app) => app.stop()));
  if (home) rmSync(home, { recursive: true, force: true });
});

async function launch(existingHome?: string): Promise<App> {
  const app = await startApp(existingHome ? { home: existingHome } : {});
  started.push(app);
  return app;
}

/** Sends the requests one after another over a socket of the main window and answers their replies. */
function ask(page: Page, requests: Array<[string, Record<string, unknown>]>): Promise<Answer[]> {
  return page.evaluate(async (calls) => {
    const socket = await new Promise<WebSocket>((resolve, reject) => {
      const opened = new WebSocket(`ws://${location.host}/ipc?window=main`);
      opened.onopen = () => resolve(opened);
      opened.onerror = () => reject(new Error('socket failed'));
    });
    const answers: Answer[] = [];
    for (const [index, [cmd, args]] of calls.entries()) {
      answers.push(
        await new Promise<Answer>((resolve) => {
          const onMessage = (event: MessageEvent) => {
            const message = JSON.parse(event.data);
            if (message.id === index && ('ok' in message || 'err' in message)) {
              socket.removeEventListener('message', onMessage);
              resolve(message);
            }
          };
          socket.addEventListener('message', onMessage);
          socket.send(JSON.stringify({ id: index, cmd, args, window: 'main' }));
        }),
      );
    }
    socket.close();
    return answers;
  }, requests);
}

function logOf(app: App): string {
  try {
    return readFileSync(app.logFile, 'utf8');
  } catch {
    return '';
  }
}

describe('backups', () => {
  it('backs up from a page, lists the copy, and copies again at the next launch', async () => {
    const first = await launch();
    home = first.home;
    expect(logOf(first)).not.toContain('launch backup');

    const page = await first.page();
    const [loaded, backup, list, info] = await ask(page, [
      ['plugin:sql|load', { db: 'sqlite:pemdro-tracks.db' }],
      ['backup_now', {}],
      ['list_backups', {}],
      ['data_info', {}],
    ]);
    expect(loaded.err).toBeUndefined();
    const entry = (backup.ok as { entry: Record<string, unknown>; mirrored: boolean }).entry;
    expect(entry).toMatchObject({ place: 'local', intact: true });
    expect(entry.name).toMatch(/^pemdro-tracks-\d+-[a-z0-9]+(\.[0-9a-f]{4})?\.db$/);
    expect(list.ok).toEqual([entry]);
    expect(info.ok).toMatchObject({ count: 1, launch_error: null, folder: null, folder_ok: false });
    expect((info.ok as { last_backup: unknown }).last_backup).toEqual(entry);

    await first.stop({ keepHome: true });
    const second = await launch(home);
    await expect.poll(() => logOf(second)).toContain('[quillmar::backups][INFO] launch backup: ok');
    const [again] = await ask(await second.page(), [['list_backups', {}]]);
    expect((again.ok as unknown[]).length).toBeGreaterThanOrEqual(1);
    expect((again.ok as Array<{ intact: boolean }>).every((copy) => copy.intact)).toBe(true);
  });
});
