// The desktop shell with a benchmark page embedded (the page reports through
// runBenchPage of benchPage.ts, which logs its result in pieces), and the
// peak memory of the host and of its web processes. Needs a display.
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { hostEnvironment } from './host.mjs';

/** Peak resident memory of a process in MB (VmHWM), or null once it is gone. */
export function peakMb(pid) {
  try {
    return Number(/VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) / 1024;
  } catch {
    return null;
  }
}

/** The highest peak of the web processes the desktop host `hostPid` started (WebKitWebProcess children). */
export function webProcessPeakMb(hostPid) {
  let peak = 0;
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      const name = readFileSync(`/proc/${entry}/comm`, 'utf8').trim();
      if (parent === hostPid && name.startsWith('WebKitWebProces')) peak = Math.max(peak, peakMb(entry) ?? 0);
    } catch {
      // gone meanwhile
    }
  }
  return peak;
}

/**
 * Starts `binary` in its desktop shell on `home` and answers the page's
 * result, with `startedAt` (Unix ms, just before the spawn) and the peaks of
 * the host and its web processes at that moment, the program then killed.
 * Rejects with the page's error, when the program exits first or when no
 * result comes within `timeoutMs`.
 */
export async function desktopPageResult(binary, home, timeoutMs) {
  const startedAt = Date.now();
  const child = spawn(binary, [], { env: hostEnvironment(home, { display: true }), stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const result = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('the desktop page gave no result')), timeoutMs);
      let seen = '';
      child.stdout.on('data', (chunk) => {
        seen += chunk;
        if (!/ui: bench result\n/.test(seen)) return;
        clearTimeout(timer);
        resolve(JSON.parse([...seen.matchAll(/ui: bench piece (.*)\n/g)].map((piece) => piece[1]).join('')));
      });
      child.once('exit', (code) => reject(new Error(`desktop host exited with ${code}`)));
    });
    if (result.error) throw new Error(`desktop page: ${result.error}`);
    return { ...result, startedAt, hostPeakMb: peakMb(child.pid), webPeakMb: webProcessPeakMb(child.pid) };
  } finally {
    if (child.exitCode === null) child.kill('SIGKILL');
  }
}
