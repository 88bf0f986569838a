// What another program reads from the X clipboard of a suite's display.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';

/** The CLIPBOARD text on `display`; the reader is compiled into `workFolder` first. */
export function clipboardText(display: string, workFolder: string): string {
  const reader = join(workFolder, 'x11_clipboard');
  execFileSync('cc', ['-O2', '-o', reader, join(import.meta.dirname, '../x11_clipboard.c'), '-lX11']);
  return execFileSync(reader, { env: { ...process.env, DISPLAY: display } }).toString();
}
