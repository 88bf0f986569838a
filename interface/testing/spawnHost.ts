// Starts the built host in browser mode with a temporary home for one suite.
import type { ChildProcess } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { hostEnvironment, startHostProcess } from './hostProcess.mjs';

/** A home folder for one run of the program, and the folders it uses there. */
export interface HostHome {
  home: string;
  configDir: string;
  dataDir: string;
  logFile: string;
  /** The program's environment: this process's, with HOME and the XDG folders in the home. */
  env: Record<string, string>;
  /** The program's log so far ("" before it has one). */
  logText(): string;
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
  const logFile = join(dataDir, 'logs', 'quillmar.log');
  return {
    home,
    configDir: join(home, '.config', IDENTIFIER),
    dataDir,
    logFile,
    env: hostEnvironment(home, { display: true }),
    logText() {
      try {
        return readFileSync(logFile, 'utf8');
      } catch {
        return '';
      }
    },
  };
}

/** `program` runs in place of the built host (as an installed copy of it would). */
export async function spawnHost(options: { home?: string; env?: Record<string, string>; program?: string } = {}): Promise<SpawnedHost> {
  const started = await startHostProcess(options.program ?? hostBinary(), options);
  const { env: _env, ...folders } = hostHome(started.home);
  const { address } = started;
  return {
    origin: address.origin,
    token: address.searchParams.get('token')!,
    url: address.href,
    ...folders,
    process: started.child,
    stop: (stopOptions) => started.stop(stopOptions),
  };
}
