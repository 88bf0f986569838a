// An X server of a suite's own: tests that need X never use the developer's display.
import { spawn, type ChildProcess } from 'node:child_process';

/** An Xvfb server on a free display number, 1920 x 1080. */
export async function startDisplay(): Promise<{ display: string; process: ChildProcess }> {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  const display = await new Promise<string>((resolve, reject) => {
    let seen = '';
    let said = '';
    const timer = setTimeout(() => reject(new Error(`Xvfb did not start: ${said}`)), 15000);
    xvfb.stderr!.on('data', (chunk: Buffer) => (said += chunk.toString()));
    xvfb.stdio[3]!.on('data', (chunk: Buffer) => {
      seen += chunk.toString();
      if (seen.includes('\n')) {
        clearTimeout(timer);
        resolve(`:${seen.trim()}`);
      }
    });
    xvfb.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`Xvfb exited with ${code}: ${said}`));
    });
  });
  return { display, process: xvfb };
}
