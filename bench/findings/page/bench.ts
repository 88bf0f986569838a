// The findings benchmark's page: the generated index of 200,000 files goes
// through the scan worker as the window sends it, for folder findings and for
// the files check at start over a catalogue linked to it, while the page
// watches its own main thread: the longest task the browser reports and the
// longest gap between two frames.
import { runBenchPage } from '../../common/benchPage';
import { runScan } from '../../../interface/scan/runScan';
import type { CheckTrack, DiskState } from '../../../interface/scan/filesCheckPlan';
import type { IndexedFileOut, PlaceIndexOut } from '../../../interface/scan/records';
import { runScanJob, type ScanJob } from '../../../interface/scan/scanJobs';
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

const parentOf = (path: string) => path.slice(0, path.lastIndexOf('/'));

/**
 * The light check at start over a catalogue linked to the index, one track a
 * track folder: each folder listed with its Stems folder, and each track
 * missing its last render, which the check then finds as a new file.
 */
function checkAtStart(index: PlaceIndexOut): { tracks: CheckTrack[]; disk: DiskState } {
  const byFolder = new Map<string, IndexedFileOut[]>();
  for (const file of index.audio) {
    const folder = parentOf(file.path);
    const trackFolder = folder.endsWith('/Stems') ? parentOf(folder) : folder;
    byFolder.set(trackFolder, [...(byFolder.get(trackFolder) ?? []), file]);
  }
  const tracks = [...byFolder].map(([folder, files], n): CheckTrack => {
    const title = folder.slice(folder.lastIndexOf('/') + 1);
    const stemsFolder = `${folder}/Stems`;
    const renders = files.filter((file) => parentOf(file.path) === folder);
    const rows = [...renders.slice(0, -1), ...files.filter((file) => parentOf(file.path) === stemsFolder)].map((file, at) => ({
      id: `f${n}-${at}`,
      path: file.path,
      file: file.path.slice(file.path.lastIndexOf('/') + 1),
      size: file.size,
      kind: parentOf(file.path) === stemsFolder ? ('stem' as const) : ('version' as const),
    }));
    return { id: `t${n}`, title, names: [title], catalogNo: null, year: null, folderPath: folder, stemsFolder, projectFile: `${folder}/${title}.als`, filesState: 'ok', files: rows };
  });
  const exists = new Map<string, boolean>([[index.root, true]]);
  for (const track of tracks) for (const path of [track.folderPath!, track.stemsFolder!, track.projectFile!]) exists.set(path, true);
  return { tracks, disk: { volumes: [], exists, listings: byFolder, remaps: new Map(), indexes: null } };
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
  const { tracks, disk } = checkAtStart(fresh());
  const filesCheck = await watched({ kind: 'filesCheck', tracks, places: [{ id: 'music', path: index.root, volumeUuid: null, volumeName: null, volumeRoot: null }], disk });
  return { files: index.audio.length, findings, findingsInPlace, filesCheck };
}

runBenchPage(measure, measure);
