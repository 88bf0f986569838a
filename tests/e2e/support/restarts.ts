// Following a host that restarts itself: the same process prints a new
// address, with a new port and token, once it serves again.
import type { ChildProcess } from 'node:child_process';

export interface HostAddress {
  origin: string;
  token: string;
}

/** Resolves with the address the process prints after the ones it printed so far. */
export function nextAddress(child: ChildProcess, timeoutMs = 20000): Promise<HostAddress> {
  return new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => {
      child.stdout?.off('data', onData);
      reject(new Error(`the host did not serve again: ${seen}`));
    }, timeoutMs);
    const onData = (chunk: Buffer) => {
      seen += chunk.toString();
      const match = /quillmar serving at (\S+)/.exec(seen);
      if (!match) return;
      clearTimeout(timer);
      child.stdout?.off('data', onData);
      const address = new URL(match[1]);
      resolve({ origin: address.origin, token: address.searchParams.get('token')! });
    };
    child.stdout?.on('data', onData);
  });
}
