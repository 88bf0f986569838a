// A small W3C WebDriver client over fetch: the few commands the desktop suite
// needs, each failing with the driver's own error and message.

export class WebDriverError extends Error {
  constructor(
    readonly code: string,
    message: string,
  ) {
    super(`${code}: ${message}`);
  }
}

async function request<T>(
  base: string,
  method: 'GET' | 'POST' | 'DELETE',
  path: string,
  body?: unknown,
  signal?: AbortSignal,
): Promise<T> {
  const response = await fetch(`${base}${path}`, {
    method,
    signal,
    headers: body === undefined ? undefined : { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  let answer: { value?: unknown } = {};
  try {
    answer = JSON.parse(text) as { value?: unknown };
  } catch {
    throw new WebDriverError('invalid answer', `${response.status} ${text.slice(0, 200)}`);
  }
  const value = answer.value as { error?: string; message?: string } | null | undefined;
  if (!response.ok || (value && typeof value === 'object' && 'error' in value && value.error)) {
    throw new WebDriverError(value?.error ?? String(response.status), value?.message ?? text.slice(0, 200));
  }
  return answer.value as T;
}

/** The driver's Status: whether it takes a new session, and why (its own words). */
export function driverStatus(base: string): Promise<{ ready: boolean; message: string }> {
  return request(base, 'GET', '/status');
}

const pointerAt = ({ x, y }: { x: number; y: number }) => ({ type: 'pointerMove', duration: 20, origin: 'viewport', x: Math.round(x), y: Math.round(y) });

function pressAndNudge(at: { x: number; y: number }) {
  return [pointerAt(at), { type: 'pointerDown', button: 0 }, pointerAt({ x: at.x + 6, y: at.y + 6 })];
}

/** The moves of a pointer going from one point to another in equal steps, the last one onto `to`. */
function stepsBetween(from: { x: number; y: number }, to: { x: number; y: number }, steps: number) {
  return Array.from({ length: steps }, (_, step) => {
    const share = (step + 1) / steps;
    return pointerAt({ x: from.x + (to.x - from.x) * share, y: from.y + (to.y - from.y) * share });
  });
}

export class Session {
  private constructor(
    private readonly base: string,
    readonly id: string,
    readonly capabilities: Record<string, unknown>,
  ) {}

  /** New Session with these capabilities (alwaysMatch); `signal` gives up waiting for it. */
  static async create(base: string, capabilities: Record<string, unknown>, signal?: AbortSignal): Promise<Session> {
    const made = await request<{ sessionId: string; capabilities: Record<string, unknown> }>(
      base,
      'POST',
      '/session',
      { capabilities: { alwaysMatch: capabilities } },
      signal,
    );
    return new Session(base, made.sessionId, made.capabilities);
  }

  private call<T>(method: 'GET' | 'POST' | 'DELETE', path: string, body?: unknown): Promise<T> {
    return request<T>(this.base, method, `/session/${this.id}${path}`, body);
  }

  /** Runs `script` (a function body; its arguments in `arguments`) in the current window. */
  execute<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.call<T>('POST', '/execute/sync', { script, args });
  }

  /** The middle of the first element the selector finds, in the page's coordinates; fails when none is found. */
  middleOf(selector: string): Promise<{ x: number; y: number }> {
    return this.execute(
      `const box = document.querySelector(arguments[0]).getBoundingClientRect(); return { x: box.left + box.width / 2, y: box.top + box.height / 2 };`,
      selector,
    );
  }

  /** As execute, the script calling its last argument with the result. */
  executeAsync<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.call<T>('POST', '/execute/async', { script, args });
  }

  setScriptTimeout(milliseconds: number): Promise<void> {
    return this.call('POST', '/timeouts', { script: milliseconds });
  }

  title(): Promise<string> {
    return this.call('GET', '/title');
  }

  windowHandle(): Promise<string> {
    return this.call('GET', '/window');
  }

  windowHandles(): Promise<string[]> {
    return this.call('GET', '/window/handles');
  }

  switchToWindow(handle: string): Promise<void> {
    return this.call('POST', '/window', { handle });
  }

  windowRect(): Promise<{ x: number; y: number; width: number; height: number }> {
    return this.call('GET', '/window/rect');
  }

  /** Resizes the current window's outer frame. */
  setWindowRect(rect: { width: number; height: number }): Promise<unknown> {
    return this.call('POST', '/window/rect', rect);
  }

  /** Presses keys in the focused element: each entry is one key or a chord held together ("\uE009" is Control). */
  async pressKeys(...keys: Array<string | string[]>): Promise<void> {
    const actions = keys.flatMap((key) => {
      const chord = Array.isArray(key) ? key : [key];
      return [...chord.map((value) => ({ type: 'keyDown', value })), ...[...chord].reverse().map((value) => ({ type: 'keyUp', value }))];
    });
    await this.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  /** Presses the mouse at one point of the page, moves it to another in small steps and lets go there. */
  async dragMouse(from: { x: number; y: number }, to: { x: number; y: number }, steps = 12): Promise<void> {
    await this.pointer([...pressAndNudge(from), ...stepsBetween(from, to, steps), { type: 'pause', duration: 150 }, { type: 'pointerUp', button: 0 }]);
  }

  /** Presses the mouse at one point of the page and moves it 6 px, past where a drag starts; the button stays down. */
  async startDrag(from: { x: number; y: number }): Promise<void> {
    await this.pointer(pressAndNudge(from));
  }

  /** Moves the mouse from one point of the page to another in small steps, a held button still held. */
  async moveMouseInSteps(from: { x: number; y: number }, to: { x: number; y: number }, steps: number): Promise<void> {
    await this.pointer(stepsBetween(from, to, steps));
  }

  /** Lets go of the primary button where the mouse is. */
  async releaseMouse(): Promise<void> {
    await this.pointer([{ type: 'pointerUp', button: 0 }]);
  }

  private pointer(actions: unknown[]): Promise<unknown> {
    return this.call('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
  }

  /** Reloads the current window's page; answers once the new page has loaded. */
  refresh(): Promise<void> {
    return this.call('POST', '/refresh', {});
  }

  /** Clicks the primary button at one point of the page. */
  async clickMouse(at: { x: number; y: number }): Promise<void> {
    const actions = [
      { type: 'pointerMove', duration: 50, origin: 'viewport', x: Math.round(at.x), y: Math.round(at.y) },
      { type: 'pointerDown', button: 0 },
      { type: 'pointerUp', button: 0 },
    ];
    await this.pointer(actions);
  }

  /** Presses the primary button at one point of the page, holds it still and lets go. */
  async holdMouse(at: { x: number; y: number }, milliseconds: number): Promise<void> {
    const actions = [
      { type: 'pointerMove', duration: 50, origin: 'viewport', x: Math.round(at.x), y: Math.round(at.y) },
      { type: 'pointerDown', button: 0 },
      { type: 'pause', duration: milliseconds },
      { type: 'pointerUp', button: 0 },
    ];
    await this.pointer(actions);
  }

  /** Moves the mouse to one point of the page. */
  async moveMouse(to: { x: number; y: number }): Promise<void> {
    const actions = [{ type: 'pointerMove', duration: 50, origin: 'viewport', x: Math.round(to.x), y: Math.round(to.y) }];
    await this.pointer(actions);
  }

  /** The current window's page as PNG bytes. */
  async screenshot(): Promise<Buffer> {
    return Buffer.from(await this.call<string>('GET', '/screenshot'), 'base64');
  }

  /** Ends the session; the driver closes the windows it drives. */
  delete(): Promise<void> {
    return this.call('DELETE', '');
  }
}
