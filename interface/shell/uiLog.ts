import { callCommand } from './host';

export type UiLogLevel = 'error' | 'warn' | 'info';

// A page load sends at most this many lines, so a loop of errors cannot fill the log.
const MAX_LINES_PER_PAGE = 50;

let linesSent = 0;
let lastLineSent: string | undefined;

/**
 * Forwards one line to the host's log through `ui_log` without waiting.
 * Lines past the page's limit and a repeat of the last line sent are dropped
 * (and not counted); a failure of the host call is ignored.
 */
export function uiLog(level: UiLogLevel, message: string): void {
  if (linesSent >= MAX_LINES_PER_PAGE || message === lastLineSent) return;
  linesSent += 1;
  lastLineSent = message;
  try {
    callCommand('ui_log', { level, message }).catch(() => undefined);
  } catch {
    // No bridge to send it through: dropped like any other failure.
  }
}
