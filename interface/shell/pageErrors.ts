import { uiLog } from './uiLog';

function errorMessage(event: ErrorEvent): string {
  return event.error instanceof Error ? event.error.message : event.message;
}

/**
 * Forwards the page's uncaught errors and unhandled rejections to the host's
 * log, and hands each message to `show` when the window shows them itself.
 */
export function forwardPageErrors(show?: (message: string) => void): void {
  window.addEventListener('error', (event) => {
    const message = errorMessage(event);
    show?.(message);
    uiLog('error', `${message} — ${event.filename || '?'}:${event.lineno || '?'}`);
  });
  window.addEventListener('unhandledrejection', (event) => {
    const reason = String(event.reason);
    show?.(reason);
    uiLog('error', `unhandled rejection: ${reason}`);
  });
}
