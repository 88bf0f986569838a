// The host's socket protocol spoken from inside a page, as the page's own
// transport speaks it: for suites that call commands no view offers yet.
import type { Page } from 'playwright-core';

export type Answer = { id: number; ok?: unknown; err?: string };

interface HostSockets {
  /** Opens a socket of the window `label`; rejects when it fails. */
  open(label: string): Promise<WebSocket>;
  /** Sends one request over `socket` and answers its reply. */
  ask(socket: WebSocket, id: number, cmd: string, args: unknown): Promise<Answer>;
}

declare global {
  interface Window {
    hostSockets?: HostSockets;
  }
}

/** Gives the page `window.hostSockets`, once. */
export async function installHostSockets(page: Page): Promise<void> {
  await page.evaluate(() => {
    window.hostSockets ??= {
      open: (label) =>
        new Promise((resolve, reject) => {
          const socket = new WebSocket(`ws://${location.host}/ipc?window=${label}`);
          socket.onopen = () => resolve(socket);
          socket.onerror = () => reject(new Error('socket failed'));
        }),
      ask: (socket, id, cmd, args) =>
        new Promise((resolve) => {
          const onMessage = (event: MessageEvent) => {
            const message = JSON.parse(event.data);
            if (message.id === id && ('ok' in message || 'err' in message)) {
              socket.removeEventListener('message', onMessage);
              resolve(message);
            }
          };
          socket.addEventListener('message', onMessage);
          socket.send(JSON.stringify({ id, cmd, args, window: 'main' }));
        }),
    };
  });
}

/** Sends the requests one after another over a new socket of the main window and answers their replies. */
export async function askInPage(page: Page, requests: Array<[string, Record<string, unknown>]>): Promise<Answer[]> {
  await installHostSockets(page);
  return page.evaluate(async (calls) => {
    const sockets = window.hostSockets!;
    const socket = await sockets.open('main');
    const answers: Answer[] = [];
    for (const [index, [cmd, args]] of calls.entries()) answers.push(await sockets.ask(socket, index + 1, cmd, args));
    socket.close();
    return answers;
  }, requests);
}
