// Drives the start benchmark: the desktop shell started RUNS times (default
// 5) on an empty home and on a copy of the generated 10,000-track catalogue,
// each start timed from the spawn to the first answered command (the probe's,
// which runs before the interface's scripts), with the stages before it.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR   (needs a display; run.sh gives one)
import { spawn } from 'node:child_process';
import { cpSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { makeBenchCatalogue } from '../common/catalogue';
import { freshHome, hostEnvironment } from '../common/host.mjs';
import { machineLoad } from '../common/machine.mjs';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const RUNS = Number(process.env.RUNS ?? 5);
const TIMEOUT_MS = 60_000;
const CONFIG = join('.config', 'app.quillmar.desktop');

interface Start {
  /** From the spawn, in ms: the host's start log line, the page's navigation, its first script, the first answer. */
  logged: number;
  navigation: number;
  firstScript: number;
  answered: number;
}

// One start on `home`; the program is killed once the probe has logged.
async function start(home: string): Promise<Start> {
  const startedAt = Date.now();
  // The machine's caches (Mesa's shaders) outlive a home, as on a user's machine.
  const env = hostEnvironment(home, { display: true, env: { XDG_CACHE_HOME: join(work, 'cache') } });
  const child = spawn(binary, [], { env, stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    return await new Promise<Start>((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('the page never logged its first answer')), TIMEOUT_MS);
      let seen = '';
      let logged = 0;
      child.stdout.on('data', (chunk: Buffer) => {
        seen += chunk.toString();
        if (!logged && / starting\n/.test(seen)) logged = Date.now() - startedAt;
        const found = /ui: bench start (\{.*\})\n/.exec(seen);
        if (!found) return;
        clearTimeout(timer);
        const times = JSON.parse(found[1]);
        resolve({ logged, navigation: times.navigationAt - startedAt, firstScript: times.firstScriptAt - startedAt, answered: times.answeredAt - startedAt });
      });
      child.once('exit', (code) => reject(new Error(`the program exited with ${code}`)));
    });
  } finally {
    child.kill('SIGKILL');
  }
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(name: string, goalMs: number, home: () => string): Promise<void> {
  const starts: Start[] = [];
  for (let run = 0; run < RUNS; run += 1) starts.push(await start(home()));
  console.log(`desktop shell, ${name}, ${RUNS} starts, ms from the spawn:`);
  for (const [stage, key] of [['start log line', 'logged'], ['page navigation', 'navigation'], ['page\'s first script', 'firstScript'], ['first answered command', 'answered']] as const) {
    const times = starts.map((one) => one[key]);
    console.log(`  ${stage.padEnd(24)} ${times.join(' ').padEnd(30)} median ${median(times)}`);
  }
  const answered = median(starts.map((one) => one.answered));
  console.log(`  ${machineLoad()}`);
  console.log(`  goal: first answered command under ${goalMs} ms (${answered < goalMs ? 'met' : 'missed'}; ${(answered / goalMs).toFixed(2)}x the goal)`);
}

mkdirSync(join(work, 'cache'), { recursive: true });
const catalogue = freshHome(join(work, 'catalogue'));
const made = await makeBenchCatalogue(binary, catalogue);
const runHome = join(work, 'home');
await measure('empty home', 400, () => freshHome(runHome));
await measure(`the ${made.tracks}-track catalogue`, 500, () => {
  const home = freshHome(runHome);
  cpSync(join(catalogue, CONFIG), join(home, CONFIG), { recursive: true });
  return home;
});
