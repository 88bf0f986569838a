// Put ahead of the interface's own scripts in the start benchmark's page:
// asks the host for its version as soon as the page's first script runs and
// logs, once the answer is there, when it came, with the page's navigation
// start and this script's start (Unix ms), as "bench start {…}". Its answers
// stay here; every other message goes on to the interface's dispatch.
interface Message {
  id?: number;
}
interface Globals {
  __QUILLMAR__: { label: string };
  webkit: { messageHandlers: { ipc: { postMessage(text: string): void } } };
}

const g = window as unknown as Globals;
const firstScriptAt = Date.now();
// Far above the interface's own request ids.
const PROBE = 2 ** 31;
const LOG = PROBE + 1;

const send = (id: number, cmd: string, args: Record<string, unknown>) =>
  g.webkit.messageHandlers.ipc.postMessage(JSON.stringify({ id, cmd, args, window: g.__QUILLMAR__.label }));

let pageDispatch: ((message: Message) => void) | undefined;
const dispatch = (message: Message) => {
  if (message.id === PROBE) {
    const times = { navigationAt: Math.round(performance.timeOrigin), firstScriptAt, answeredAt: Date.now() };
    send(LOG, 'ui_log', { level: 'warn', message: 'bench start ' + JSON.stringify(times) });
  } else if (message.id !== LOG) {
    pageDispatch?.(message);
  }
};
Object.defineProperty(window, '__quillmarDispatch', {
  configurable: true,
  get: () => dispatch,
  set: (next: (message: Message) => void) => {
    pageDispatch = next;
  },
});
send(PROBE, 'plugin:app|version', {});
