import type { ChildProcess } from 'node:child_process';

export function hostEnvironment(
  home: string,
  options?: { display?: boolean; env?: Record<string, string> },
): Record<string, string>;

export function freshHome(home: string): string;

export interface HostProcess {
  child: ChildProcess;
  /** The address the host printed, token included. */
  address: URL;
  home: string;
  stop(options?: { keepHome?: boolean }): Promise<void>;
}

export function startHostProcess(
  binary: string,
  options?: { home?: string; env?: Record<string, string> },
): Promise<HostProcess>;
