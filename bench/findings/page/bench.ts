// The findings benchmark's page: the generated index of 200,000 files goes
// through the scan worker as the window sends it, for folder findings and for
// the files check at start over a catalogue linked to it, while the page
// watches its own main thread: the longest task the browser reports and the
// longest gap between two frames.
import { runBenchPage } from '../../common/benchPage';
import { runScan } from '../../../interface/scan/runScan';
import type { PlaceIndexOut } from '../../../interface/scan/records';
import { runScanJob, type ScanJob } from '../../../interface/scan/scanJobs';
import { checkAtStart } from '../checkAtStart';
import { generatedIndex } from '../generatedIndex';

interface Watched {
  /** Findings, or changes the check plans. */
  answered: number;
  ms: number;
  longestTaskMs: number;
  longestFrameGapMs: number;
  tasksOver100Ms: number;
}

type Runner = (job: ScanJob) => Promise<ReturnType<typeof runScanJob>>;

// The rules on the page's own thread, as the window ran them before the worker: the figures to compare with.
const inPlace: Runner = async (job) => runScanJob(job);

/** Runs `job` through `run` (the worker unless told), watching the main thread from the send to the answer. */
async function watched(job: ScanJob, run: Runner = runScan): Promise<Watched> {
  // The job's making ends its task first: it is not the window's work.
  await new Promise((resolve) => setTimeout(resolve, 50));
  const tasks: number[] = [];
  const observer = new PerformanceObserver((list) => tasks.push(...list.getEntries().map((entry) => entry.duration)));
  observer.observe({ type: 'longtask' });
  let longestGap = 0;
  let last = performance.now();
  let watching = true;
  const frame = (now: number) => {
    longestGap = Math.max(longestGap, now - last);
    last = now;
    if (watching) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  const started = performance.now();
  const answer = await run(job);
  const ms = performance.now() - started;
  // The answer's last task is reported after it ends, and the frame after it shows the gap.
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 100)));
  watching = false;
  observer.disconnect();
  return { answered: Array.isArray(answer) ? answer.length : answer.findings.length, ms: Math.round(ms), longestTaskMs: Math.round(Math.max(0, ...tasks)), longestFrameGapMs: Math.round(longestGap), tasksOver100Ms: tasks.filter((duration) => duration > 100).length };
}

async function measure() {
  // Parsed from JSON, as the host's answer reaches the window.
  const answer = JSON.stringify(generatedIndex('/media/me/Music'));
  const fresh = () => JSON.parse(answer) as PlaceIndexOut;
  const index = fresh();
  // A first job starts the worker, so the figures time the work rather than the start.
  await runScan({ kind: 'findings', indexes: [] });
  const findings = await watched({ kind: 'findings', indexes: [index] });
  const findingsInPlace = await watched({ kind: 'findings', indexes: [fresh()] }, inPlace);
  const filesCheck = await watched({ kind: 'filesCheck', ...checkAtStart(fresh()) });
  return { files: index.audio.length, findings, findingsInPlace, filesCheck };
}

runBenchPage(measure, measure);
