// The interface's one way to the host: commands, events, progress channels,
// local file addresses and the current window. Every other module calls these.
import { translate } from '../i18n/translate';
import { browserTransport } from './transport/browser';
import { desktopTransport, isDesktopShell } from './transport/desktop';
import { fetchBulkAnswer, receiveInOrder } from './transport/inOrder';
import type { HostMessage, Transport } from './transport/transport';

type Pending = { resolve: (value: unknown) => void; reject: (reason: string) => void };

let transport: Transport | null = null;
let nextRequestId = 1;
let nextChannelId = 1;
const pending = new Map<number, Pending>();
const listeners = new Map<number, (event: HostEvent<unknown>) => void>();
const channels = new Map<string, ProgressChannel<unknown>>();

// Read when a request fails, so it is in the language the page shows then.
const lostConnection = () => translate('The connection to the application was lost.');

export interface HostEvent<T> {
  event: string;
  id: number;
  payload: T;
}

function receive(message: HostMessage): void {
  if ('ok' in message || 'err' in message) {
    const waiting = pending.get(message.id);
    if (!waiting) return;
    pending.delete(message.id);
    if ('err' in message) waiting.reject(message.err);
    else waiting.resolve(message.ok);
  } else if ('event' in message) {
    listeners.get(message.id)?.({ event: message.event, id: message.id, payload: message.payload });
  } else if ('channel' in message) {
    const channel = channels.get(message.channel);
    if (!channel) return;
    if ('end' in message) channel.receiveEnd(message.end);
    else channel.receive(message.index, message.message);
  } else if ('shell' in message && typeof window !== 'undefined') {
    actOnShellRequest(message);
  }
}

// The browser shell cannot make or close windows itself; the page does.
function actOnShellRequest(message: Extract<HostMessage, { shell: string }>): void {
  if (message.shell === 'open' && message.url) {
    const features = `popup,width=${message.width ?? 360},height=${message.height ?? 640}`;
    window.open(message.url, message.label ?? '_blank', features);
  } else if (message.shell === 'close') {
    window.close();
  } else if (message.shell === 'focus') {
    window.focus();
  }
}

/** Fails every request still waiting when the connection to the host goes away. */
export function failPendingRequests(): void {
  const waiting = [...pending.values()];
  pending.clear();
  for (const request of waiting) request.reject(lostConnection());
}

/** Replaces the transport (tests reach a real host from Node this way). */
export function installTransport(next: Transport): void {
  transport = next;
  next.onMessage(receiveInOrder(receive, (name) => fetchBulkAnswer(next.bulkAddress(name)), lostConnection()));
}

function current(): Transport {
  if (!transport) installTransport(isDesktopShell() ? desktopTransport() : browserTransport(failPendingRequests));
  return transport!;
}

/** Runs a host command (or a framework command "plugin:NAME|COMMAND"); rejects with the host's error text. */
export function callCommand<T = unknown>(name: string, args: Record<string, unknown> = {}): Promise<T> {
  const t = current();
  const id = nextRequestId++;
  return new Promise<T>((resolve, reject) => {
    pending.set(id, { resolve: resolve as (value: unknown) => void, reject });
    // Channels travel as the text that names them (their toJSON) when the transport writes the request.
    t.send({ id, cmd: name, args, window: t.label });
  });
}

/**
 * A one-way stream handed to one command call. Messages reach the handler in
 * number order whatever order they arrive in; the channel lets go of itself
 * once the end marker and every message before it are through.
 */
export class ProgressChannel<T> {
  readonly id: string;
  private next = 0;
  private end: number | null = null;
  private readonly early = new Map<number, T>();

  constructor(private readonly onMessage: (message: T) => void) {
    this.id = `__channel__:${nextChannelId++}`;
    channels.set(this.id, this as ProgressChannel<unknown>);
  }

  /** @internal */
  receive(index: number, message: T): void {
    if (index < this.next) return;
    this.early.set(index, message);
    while (this.early.has(this.next)) {
      const ready = this.early.get(this.next)!;
      this.early.delete(this.next);
      this.next += 1;
      this.onMessage(ready);
    }
    this.releaseWhenDone();
  }

  /** @internal */
  receiveEnd(count: number): void {
    this.end = count;
    this.releaseWhenDone();
  }

  private releaseWhenDone(): void {
    if (this.end !== null && this.next >= this.end) channels.delete(this.id);
  }

  toJSON(): string {
    return this.id;
  }
}

export interface ListenOptions {
  /** Only events addressed to this window label. */
  target?: string;
  /** Unsubscribe after the first event. */
  once?: boolean;
}

/** Subscribes to a host or window event; resolves to the action that unsubscribes. */
export async function listenEvent<T = unknown>(
  event: string,
  handler: (event: HostEvent<T>) => void,
  options: ListenOptions = {},
): Promise<() => void> {
  const id = await callCommand<number>('plugin:event|listen', { event, target: options.target ?? null });
  let active = true;
  const unlisten = () => {
    if (!active) return;
    active = false;
    listeners.delete(id);
    void callCommand('plugin:event|unlisten', { event, eventId: id }).catch(() => {});
  };
  listeners.set(id, (received) => {
    if (options.once) unlisten();
    handler(received as HostEvent<T>);
  });
  return unlisten;
}

/** Sends an event to every window. */
export function emitEvent(event: string, payload: unknown = null): Promise<void> {
  return callCommand('plugin:event|emit', { event, payload });
}

/** Sends an event to the window with this label. */
export function emitEventTo(label: string, event: string, payload: unknown = null): Promise<void> {
  return callCommand('plugin:event|emit_to', { target: label, event, payload });
}

/** The address of a local file for audio elements and images; served only inside the media scope. */
export function localFileAddress(path: string): string {
  return current().localFileAddress(path);
}

export interface HostWindow {
  readonly label: string;
  close(): Promise<void>;
  setFocus(): Promise<void>;
  show(): Promise<void>;
  setAlwaysOnTop(on: boolean): Promise<void>;
  startDragging(): Promise<void>;
  toggleMaximize(): Promise<void>;
  isMaximized(): Promise<boolean>;
  isFullscreen(): Promise<boolean>;
  isFocused(): Promise<boolean>;
  innerSize(): Promise<{ width: number; height: number } | null>;
  scaleFactor(): Promise<number>;
  /** Focus changes of this window; returns the action that unsubscribes. */
  onFocusChanged(handler: (focused: boolean) => void): () => void;
  onResized(handler: () => void): () => void;
  /** Files dragged into this window: their absolute paths and where the pointer is, in physical pixels. */
  onDragEnter(handler: (paths: string[], position: PhysicalPoint) => void): Promise<() => void>;
  /** The dragged files moved over this window. */
  onDragOver(handler: (position: PhysicalPoint) => void): Promise<() => void>;
  /** The dragged files left this window, or were dropped with nothing to hand over. */
  onDragLeave(handler: () => void): Promise<() => void>;
  /** Files dropped on this window, with their absolute paths. */
  onDragDrop(handler: (paths: string[], position: PhysicalPoint) => void): Promise<() => void>;
}

/** A point in the window's physical pixels, as the drag-and-drop events give it. */
export interface PhysicalPoint {
  x: number;
  y: number;
}

interface DragPayload {
  paths?: string[];
  position?: PhysicalPoint;
}

function windowCommand<T = void>(command: string, label: string, args: Record<string, unknown> = {}): Promise<T> {
  return callCommand<T>(`plugin:window|${command}`, { label, ...args });
}

/** The window this page runs in. */
export function currentWindow(): HostWindow {
  const label = current().label;
  return {
    label,
    close: () => windowCommand('close', label),
    setFocus: () => windowCommand('set_focus', label),
    show: () => windowCommand('show', label),
    setAlwaysOnTop: (on) => windowCommand('set_always_on_top', label, { value: on }),
    startDragging: () => windowCommand('start_dragging', label),
    toggleMaximize: () => windowCommand('toggle_maximize', label),
    isMaximized: () => windowCommand<boolean>('is_maximized', label),
    isFullscreen: () => windowCommand<boolean>('is_fullscreen', label),
    isFocused: () => windowCommand<boolean>('is_focused', label),
    innerSize: () => windowCommand<{ width: number; height: number } | null>('inner_size', label),
    scaleFactor: () => windowCommand<number>('scale_factor', label),
    onFocusChanged(handler) {
      const focus = () => handler(true);
      const blur = () => handler(false);
      window.addEventListener('focus', focus);
      window.addEventListener('blur', blur);
      return () => {
        window.removeEventListener('focus', focus);
        window.removeEventListener('blur', blur);
      };
    },
    onResized(handler) {
      window.addEventListener('resize', handler);
      return () => window.removeEventListener('resize', handler);
    },
    onDragEnter: (handler) =>
      listenEvent<DragPayload>('drag-enter', ({ payload }) => handler(payload.paths ?? [], payload.position ?? { x: 0, y: 0 }), {
        target: label,
      }),
    onDragOver: (handler) =>
      listenEvent<DragPayload>('drag-over', ({ payload }) => handler(payload.position ?? { x: 0, y: 0 }), { target: label }),
    onDragLeave: (handler) => listenEvent('drag-leave', () => handler(), { target: label }),
    onDragDrop: (handler) =>
      listenEvent<DragPayload>('drag-drop', ({ payload }) => handler(payload.paths ?? [], payload.position ?? { x: 0, y: 0 }), {
        target: label,
      }),
  };
}

/** Opens a window of the interface (the side window) through the framework. */
export function createWindow(options: {
  label: string;
  url: string;
  title: string;
  width: number;
  height: number;
  alwaysOnTop?: boolean;
  resizable?: boolean;
  /** False creates it hidden, to be shown once its page is ready. */
  visible?: boolean;
  minWidth?: number;
  minHeight?: number;
  /** A CSS colour the window shows before its page paints. */
  backgroundColor?: string;
}): Promise<void> {
  return callCommand('plugin:webview|create_webview_window', { options });
}
