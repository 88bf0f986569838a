// The boot benchmark's CPU profile of the desktop shell: perf samples the
// whole machine with wall-clock time stamps over one start; afterwards the
// samples of the program's processes (the host and its web processes) are
// picked out and summed per thread, and per library for the busiest ones,
// between the rows' commit and their paint. Needs perf and the right to
// sample the whole machine; without them it says so and nothing else.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { once } from 'node:events';

const HZ = 997;
const STARTED_MS = 300;
const TOP_THREADS = 8;
const TOP_LIBRARIES = 4;

export interface PerfRecording {
  file: string;
  perf: ChildProcess;
}

/** Starts perf sampling every CPU into `file`; null when perf does not start. */
export async function startPerf(file: string): Promise<PerfRecording | null> {
  const perf = spawn('perf', ['record', '-a', '-F', String(HZ), '-k', 'CLOCK_REALTIME', '-o', file, '--', 'sleep', '600'], { stdio: 'ignore' });
  const failed = once(perf, 'error').then(() => true);
  const started = new Promise<boolean>((resolve) => setTimeout(() => resolve(false), STARTED_MS));
  return (await Promise.race([failed, started])) || perf.exitCode !== null ? null : { file, perf };
}

export async function stopPerf(recording: PerfRecording): Promise<void> {
  recording.perf.kill('SIGINT');
  await once(recording.perf, 'exit');
}

/**
 * The samples of `pids` between `from` and `to` (Unix ms) as printable
 * lines: CPU ms per thread name, the busiest threads' libraries beside.
 */
export function perfLines(recording: PerfRecording, pids: number[], from: number, to: number): string[] {
  const script = execFileSync('perf', ['script', '-i', recording.file, '-F', 'comm,tid,time,ip,dso', '--pid', pids.join(',')], {
    maxBuffer: 1 << 30,
    stdio: ['ignore', 'pipe', 'ignore'],
  }).toString();
  const threads = new Map<string, { samples: number; libraries: Map<string, number> }>();
  for (const line of script.split('\n')) {
    const sample = /^\s*(.+?)\s+\d+\s+(\d+\.\d+):\s+\S+\s+\((.*)\)\s*$/.exec(line);
    if (!sample) continue;
    const at = Number(sample[2]) * 1000;
    if (at < from || at > to) continue;
    const thread = threads.get(sample[1]) ?? { samples: 0, libraries: new Map<string, number>() };
    const library = sample[3].slice(sample[3].lastIndexOf('/') + 1);
    thread.samples += 1;
    thread.libraries.set(library, (thread.libraries.get(library) ?? 0) + 1);
    threads.set(sample[1], thread);
  }
  const ms = (samples: number) => Math.round((samples * 1000) / HZ);
  // Without a GPU the web view draws through Mesa's software GL, whose shaders LLVM compiles on first use.
  const compiling = [...threads.values()].reduce((sum, thread) => sum + [...thread.libraries].filter(([library]) => library.startsWith('libLLVM')).reduce((n, [, samples]) => n + samples, 0), 0);
  return [
    `desktop shell, one more start under perf: CPU ms per thread of the program's processes from the rows' commit to their paint (${Math.round(to - from)} ms)`,
    `  in LLVM (the software GL compiling shaders) on all threads: ${ms(compiling)} ms`,
    ...[...threads]
      .sort((a, b) => b[1].samples - a[1].samples)
      .slice(0, TOP_THREADS)
      .map(([name, thread]) => {
        const libraries = [...thread.libraries].sort((a, b) => b[1] - a[1]).slice(0, TOP_LIBRARIES);
        return `  ${String(ms(thread.samples)).padStart(5)}  ${name}: ${libraries.map(([library, samples]) => `${library} ${ms(samples)}`).join(', ')}`;
      }),
  ];
}
