// What Fill pastes into under a suite's bare Xvfb, from the host tests' own
// programs: a stand-in window manager that answers activation requests, and a
// GTK entry in a process of its own.
import { spawn, type ChildProcess } from 'node:child_process';
import { dirname, join } from 'node:path';
import { hostBinary } from '../../../interface/testing/spawnHost';
import { until } from './desktop';

/** A program driven line by line on stdin and stdout. */
class LineProgram {
  // Waiting to be taken by next(); every line stays in `all`.
  private readonly lines: string[] = [];
  private readonly all: string[] = [];
  private said = '';

  constructor(private readonly child: ChildProcess) {
    let partial = '';
    child.stdout!.on('data', (chunk: Buffer) => {
      const parts = (partial + chunk.toString()).split('\n');
      partial = parts.pop()!;
      this.lines.push(...parts);
      this.all.push(...parts);
    });
    child.stderr!.on('data', (chunk: Buffer) => (this.said += chunk.toString()));
  }

  static start(name: string, display: string): LineProgram {
    const program = join(dirname(hostBinary()), 'src/fill', name);
    return new LineProgram(spawn(program, [], { env: { ...process.env, DISPLAY: display }, stdio: ['pipe', 'pipe', 'pipe'] }));
  }

  /** The lines said so far, oldest first. */
  heard(): string[] {
    return [...this.all];
  }

  /** Waits for the next line starting with `prefix` (earlier lines are dropped); answers the rest of it. */
  async next(prefix: string, milliseconds = 10000): Promise<string> {
    let found: string | undefined;
    await until(`"${prefix}" from the program (stderr: ${this.said})`, () => {
      if (this.child.exitCode !== null) throw new Error(`the program exited with ${this.child.exitCode}: ${this.said}`);
      while (this.lines.length && found === undefined) {
        const line = this.lines.shift()!;
        if (line.startsWith(prefix)) found = line.slice(prefix.length);
      }
      return found !== undefined;
    }, milliseconds);
    return found!;
  }

  send(line: string): void {
    this.child.stdin!.write(`${line}\n`);
  }

  /** Closes its input, which ends it; killed when it lingers. */
  async stop(): Promise<void> {
    if (this.child.exitCode !== null || this.child.signalCode !== null) return;
    const gone = new Promise<void>((done) => this.child.once('exit', () => done()));
    this.child.stdin!.end();
    const kill = setTimeout(() => this.child.kill('SIGKILL'), 3000);
    await gone;
    clearTimeout(kill);
  }
}

export interface FillDesk {
  /** The target's X window id, as the X server names it. */
  targetWindow: string;
  /** What a click into a window does: it becomes the active window. */
  activate(window: string): Promise<void>;
  /** The window the active-window property names; 0 when none. */
  activeWindow(): Promise<number>;
  /** Puts `text` on the clipboard as the target application's own copy. */
  copyInTarget(text: string): Promise<void>;
  /** The target's entry text as last reported ("" before any change). */
  targetText(): string;
  stop(): Promise<void>;
}

/** The stand-in window manager and the target window on `display`. */
export async function startFillDesk(display: string): Promise<FillDesk> {
  const desk = LineProgram.start('fill_desk', display);
  const target = LineProgram.start('fill_target_window', display);
  const stop = async () => {
    await target.stop();
    await desk.stop();
  };
  try {
    await desk.next('ready');
    const window = await target.next('window ');
    return {
      targetWindow: window,
      async activate(id) {
        desk.send(`activate ${id}`);
        await desk.next('active ');
      },
      async activeWindow() {
        desk.send('active');
        return Number(await desk.next('active '));
      },
      async copyInTarget(text) {
        target.send(`copy ${text}`);
        await target.next('copied');
      },
      targetText() {
        const texts = target.heard().filter((line) => line.startsWith('text '));
        return texts.length ? texts[texts.length - 1].slice(5) : '';
      },
      stop,
    };
  } catch (error) {
    await stop();
    throw error;
  }
}
