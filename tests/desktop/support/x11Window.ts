// Facts of a suite's X windows as the X server has them (tests/desktop/x11_window.c).
import { execFileSync, spawnSync } from 'node:child_process';
import { join } from 'node:path';

export interface X11Windows {
  /** The id of the window whose role (the window's label) is `role`, or null while there is none. */
  byRole(role: string): string | null;
  size(id: string): string;
  minSize(id: string): string;
  /** Whether the window asks to be kept above other windows. */
  above(id: string): boolean;
}

/** Reads windows on `display`; the reader is compiled into `workFolder` first. */
export function x11Windows(display: string, workFolder: string): X11Windows {
  const reader = join(workFolder, 'x11_window');
  execFileSync('cc', ['-O2', '-o', reader, join(import.meta.dirname, '../x11_window.c'), '-lX11']);
  const run = (...args: string[]) => spawnSync(reader, args, { env: { ...process.env, DISPLAY: display } });
  const answer = (...args: string[]) => {
    const ran = run(...args);
    if (ran.status !== 0) throw new Error(`x11_window ${args.join(' ')}: exit ${ran.status} ${ran.stderr}`);
    return ran.stdout.toString().trim();
  };
  return {
    byRole: (role) => {
      const ran = run('find-role', role);
      return ran.status === 0 ? ran.stdout.toString().trim() : null;
    },
    size: (id) => answer('size', id),
    minSize: (id) => answer('min-size', id),
    above: (id) => run('above', id).status === 0,
  };
}
