// The built host started in browser mode, for test suites and benchmarks
// alike: a home and XDG folders of its own, no display unless asked for, and
// a stop that waits for the process to end.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const START_TIMEOUT_MS = 15000;
const STOP_GRACE_MS = 5000;

/** The environment of a host whose home and XDG folders are in `home`; without a display unless `display` or `env` names one. */
export function hostEnvironment(home, { display = false, env = {} } = {}) {
  const result = {
    ...process.env,
    HOME: home,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_CACHE_HOME: join(home, '.cache'),
    ...env,
  };
  if (!display) {
    if (!('DISPLAY' in env)) delete result.DISPLAY;
    if (!('WAYLAND_DISPLAY' in env)) delete result.WAYLAND_DISPLAY;
  }
  return result;
}

/** Empties the folder `home` (making it when missing) and answers it. Throws when it cannot. */
export function freshHome(home) {
  rmSync(home, { recursive: true, force: true });
  mkdirSync(home, { recursive: true });
  return home;
}

/**
 * Starts `binary --serve --port 0` on `home` (when none is given, a new
 * temporary one that stop() removes unless kept) and answers once the host
 * prints its address. Rejects with what it printed when it exits first or
 * stays silent for 15 s.
 */
export async function startHostProcess(binary, { home, env = {} } = {}) {
  const temporary = home === undefined;
  const folder = home ?? mkdtempSync(join(tmpdir(), 'quillmar-host-'));
  const child = spawn(binary, ['--serve', '--port', '0'], {
    env: hostEnvironment(folder, { env }),
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const address = await new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`host did not start: ${seen}`)), START_TIMEOUT_MS);
    child.stdout.on('data', (chunk) => {
      seen += chunk.toString();
      const match = /quillmar serving at (\S+)/.exec(seen);
      if (match) {
        clearTimeout(timer);
        resolve(new URL(match[1]));
      }
    });
    child.stderr.on('data', (chunk) => {
      seen += chunk.toString();
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`host exited with ${code}: ${seen}`));
    });
  });
  return {
    child,
    address,
    home: folder,
    /** Stops the host (SIGTERM, then SIGKILL after 5 s) and removes a temporary home unless `keepHome`. */
    async stop({ keepHome = false } = {}) {
      if (child.exitCode === null && child.signalCode === null) {
        await new Promise((done) => {
          const kill = setTimeout(() => child.kill('SIGKILL'), STOP_GRACE_MS);
          child.once('exit', () => {
            clearTimeout(kill);
            done();
          });
          child.kill('SIGTERM');
        });
      }
      if (temporary && !keepHome) rmSync(folder, { recursive: true, force: true });
    },
  };
}
