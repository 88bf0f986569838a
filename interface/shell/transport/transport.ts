// How a page's messages reach the host and come back. One implementation per
// shell: the desktop web view, a browser tab on loopback, and Node for tests.

/** A message from the host: an answer, an event, a channel message or a shell request. */
export type HostMessage =
  | { id: number; ok: unknown }
  | { id: number; err: string }
  | { id: number; bulk: string }
  | { event: string; id: number; payload: unknown; target?: string }
  | { channel: string; index: number; message: unknown }
  | { channel: string; end: number }
  | { shell: 'open' | 'close' | 'focus'; url?: string; label?: string; width?: number; height?: number };

export interface Transport {
  /** The label of the window this page runs in ("main" or "side"). */
  readonly label: string;
  /** Sends one request {id, cmd, args, window}. */
  send(request: { id: number; cmd: string; args: unknown; window: string }): void;
  /** Sets the one receiver of every host message. */
  onMessage(receive: (message: HostMessage) => void): void;
  /** The address under which the host serves a local file (inside the media scope). */
  localFileAddress(path: string): string;
  /** The address of a large answer waiting under a one-shot name. */
  bulkAddress(name: string): string;
}

/** The label a page's address asks for: "side" for ?window=side, else "main". */
export function labelFromQuery(search: string): string {
  return new URLSearchParams(search).get('window') === 'side' ? 'side' : 'main';
}
