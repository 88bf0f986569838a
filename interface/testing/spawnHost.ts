// Starts the built host in browser mode with a temporary home for one suite.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

/** A home folder for one run of the program, and the folders it uses there. */
export interface HostHome {
  home: string;
  configDir: string;
  dataDir: string;
  logFile: string;
  /** The program's environment: this process's, with HOME and the XDG folders in the home. */
  env: Record<string, string>;
}

export interface SpawnedHost extends Omit<HostHome, 'env'> {
  origin: string;
  token: string;
  /** The address printed by the host, token included. */
  url: string;
  process: ChildProcess;
  /** Stops the host (SIGTERM, then SIGKILL after 5 s) and removes the home unless kept. */
  stop(options?: { keepHome?: boolean }): Promise<void>;
}

const IDENTIFIER = 'app.quillmar.desktop';

export function hostBinary(): string {
  return process.env.QUILLMAR_BINARY ?? fileURLToPath(new URL('../../build/quillmar', import.meta.url));
}

/** The given home, or a new temporary one, with the program's folders in it. */
export function hostHome(home = mkdtempSync(join(tmpdir(), 'quillmar-host-'))): HostHome {
  const dataDir = join(home, '.local/share', IDENTIFIER);
  return {
    home,
    configDir: join(home, '.config', IDENTIFIER),
    dataDir,
    logFile: join(dataDir, 'logs', 'quillmar.log'),
    env: {
      ...(process.env as Record<string, string>),
      HOME: home,
      XDG_CONFIG_HOME: join(home, '.config'),
      XDG_DATA_HOME: join(home, '.local/share'),
      XDG_CACHE_HOME: join(home, '.cache'),
    },
  };
}

export async function spawnHost(options: { home?: string; env?: Record<string, string> } = {}): Promise<SpawnedHost> {
  const { env: homeEnv, ...folders } = hostHome(options.home);
  const home = folders.home;
  const env: Record<string, string> = { ...homeEnv, ...options.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const child = spawn(hostBinary(), ['--serve', '--port', '0'], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  const url = await new Promise<string>((resolvePromise, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`host did not start: ${seen}`)), 15000);
    child.stdout!.on('data', (chunk: Buffer) => {
      seen += chunk.toString();
      const match = /quillmar serving at (\S+)/.exec(seen);
      if (match) {
        clearTimeout(timer);
        resolvePromise(match[1]);
      }
    });
    child.stderr!.on('data', (chunk: Buffer) => {
      seen += chunk.toString();
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`host exited with ${code}: ${seen}`));
    });
  });
  const parsed = new URL(url);
  return {
    origin: parsed.origin,
    token: parsed.searchParams.get('token')!,
    url,
    ...folders,
    process: child,
    async stop({ keepHome = false } = {}) {
      if (child.exitCode === null && child.signalCode === null) {
        await new Promise<void>((done) => {
          const kill = setTimeout(() => child.kill('SIGKILL'), 5000);
          child.once('exit', () => {
            clearTimeout(kill);
            done();
          });
          child.kill('SIGTERM');
        });
      }
      if (!keepHome && !options.home) rmSync(home, { recursive: true, force: true });
    },
  };
}
