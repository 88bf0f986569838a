// Host commands and events from a desktop page under WebDriver. The requests
// take the page's own way up and the answers its own way down (the desktop
// transport of interface/shell/transport/desktop.ts: change the two together),
// beside the interface's traffic, which goes on untouched.
import type { Session } from './webdriver';

export type Answer = { ok: unknown } | { err: string };

// Installed once per page: answers to the suite's requests (ids from 2^31 up,
// far above the interface's own) and events of the suite's listeners stay
// here; everything else goes on to the interface's dispatch, also when the
// interface sets its dispatch afterwards.
const INSTALL = `
if (!window.__desktopSuite) {
  const bridge = { next: 2 ** 31, waiting: new Map(), keepNames: new Set(), listening: new Set(), events: [] };
  let pageDispatch = window.__quillmarDispatch;
  const dispatch = (message) => {
    const waiting = bridge.waiting.get(message.id);
    if (waiting && ('ok' in message || 'err' in message)) {
      bridge.waiting.delete(message.id);
      waiting('ok' in message ? { ok: message.ok } : { err: message.err });
    } else if (waiting && 'bulk' in message && bridge.keepNames.delete(message.id)) {
      bridge.waiting.delete(message.id);
      waiting({ bulk: message.bulk });
    } else if (waiting && 'bulk' in message) {
      // A large answer waits on the page's own scheme under the name given.
      bridge.waiting.delete(message.id);
      fetch(window.location.origin + '/bulk/' + message.bulk, { cache: 'no-store' })
        .then((response) => response.json())
        .then((answer) => waiting('ok' in answer ? { ok: answer.ok } : { err: answer.err }),
              (error) => waiting({ err: 'bulk answer not fetched: ' + error }));
    } else if ('event' in message && bridge.listening.has(message.id)) {
      bridge.events.push({ event: message.event, payload: message.payload });
    } else if (pageDispatch) {
      pageDispatch(message);
    }
  };
  Object.defineProperty(window, '__quillmarDispatch', {
    configurable: true,
    get: () => dispatch,
    set: (next) => { pageDispatch = next; },
  });
  bridge.call = (cmd, args, keepName = false) => new Promise((resolve) => {
    const id = bridge.next++;
    bridge.waiting.set(id, resolve);
    if (keepName) bridge.keepNames.add(id);
    window.webkit.messageHandlers.ipc.postMessage(JSON.stringify({ id, cmd, args, window: window.__QUILLMAR__.label }));
  });
  window.__desktopSuite = bridge;
}
`;

/** Runs one host command from the current window's page; its answer {ok} or {err}. */
export function call(session: Session, cmd: string, args: Record<string, unknown> = {}): Promise<Answer> {
  return session.executeAsync<Answer>(
    `${INSTALL}
    const [cmd, args, done] = arguments;
    window.__desktopSuite.call(cmd, args).then(done);`,
    cmd,
    args,
  );
}

/** Runs a command whose answer is large and answers the name it waits under, unfetched; {bulk} or the small answer. */
export function bulkName(session: Session, cmd: string, args: Record<string, unknown> = {}): Promise<Answer | { bulk: string }> {
  return session.executeAsync<Answer | { bulk: string }>(
    `${INSTALL}
    const [cmd, args, done] = arguments;
    window.__desktopSuite.call(cmd, args, true).then(done);`,
    cmd,
    args,
  );
}

/** Listens for `event` in the current window's page; what arrives collects in the page (see events). */
export async function listen(session: Session, event: string): Promise<void> {
  const answer = await session.executeAsync<Answer>(
    `${INSTALL}
    const [event, done] = arguments;
    window.__desktopSuite.call('plugin:event|listen', { event, target: null }).then((answer) => {
      if ('ok' in answer) window.__desktopSuite.listening.add(answer.ok);
      done(answer);
    });`,
    event,
  );
  if (!('ok' in answer)) throw new Error(`cannot listen for ${event}: ${answer.err}`);
}

/** The events the current window's listeners have received so far, oldest first. */
export function events(session: Session): Promise<{ event: string; payload: unknown }[]> {
  return session.execute(`return window.__desktopSuite ? window.__desktopSuite.events : [];`);
}

/** The address the page plays a local file from: the loopback media endpoint, with the page's token. */
export function mediaAddress(session: Session, path: string): Promise<string> {
  return session.execute(
    `const facts = window.__QUILLMAR__;
    return facts.mediaOrigin + '/asset/' + encodeURIComponent(arguments[0]) + '?token=' + facts.mediaToken;`,
    path,
  );
}

/** Runs one statement on the catalogue from the current window's page: a SELECT's rows, else nothing; a refusal throws. */
export async function catalogSql<T = Record<string, unknown>>(session: Session, query: string): Promise<T[]> {
  const select = /^\s*(SELECT|PRAGMA|WITH)\b/i.test(query);
  const answer = await call(session, select ? 'plugin:sql|select' : 'plugin:sql|execute', { db: 'sqlite:pemdro-tracks.db', query, values: [] });
  if (!('ok' in answer)) throw new Error(`${query}: ${answer.err}`);
  return select ? (answer.ok as T[]) : [];
}
