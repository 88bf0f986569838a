// Folder findings over a generated index of 200,000 audio files in 20,000
// folders: 10,000 track folders of ten renders and a project, each with a
// Stems folder of ten stems. Prints the time of the best run, a digest of the
// answers and peak memory, and fails when a later run finds otherwise than the
// first; beside it the reading floor (each name read once) and the files check
// at start over the same files; then one flat folder of 8,000 titles, and one of 6,000
// titles each beside its numbered copies and takes, once each.
// BENCH_PROFILE=1 adds where one call's time goes, per phase.
import { createHash } from 'node:crypto';
import { machineLoad } from '../common/machine.mjs';
import { classifyFindings } from '../../interface/scan/classifyFindings';
import { planFilesCheck } from '../../interface/scan/filesCheckPlan';
import type { PlaceIndexOut } from '../../interface/scan/records';
import { checkAtStart } from './checkAtStart';
import { readingFloor } from './floor';
import { flatIndex, generatedIndex, numberedFlatIndex } from './generatedIndex';
import { FILES_CHECK_PHASES, FINDINGS_PHASES, profiledPhases } from './phases';

// The index reaches the interface as the host's JSON answer, so each run reads
// one parsed afresh: parsed strings are flat, while the generator's joined
// strings are read more slowly, and nothing cached on the index object
// carries over.
const read = (answer: string): PlaceIndexOut => JSON.parse(answer) as PlaceIndexOut;

/** The index as the host answers it, with how many files and folders it holds. */
function answered(index: PlaceIndexOut): { answer: string; fileCount: number; folderCount: number } {
  const folders = new Set(index.audio.map((file) => file.path.slice(0, file.path.lastIndexOf('/'))));
  return { answer: JSON.stringify(index), fileCount: index.audio.length, folderCount: folders.size };
}

const runs = Number(process.argv[2] ?? 3);
const { answer, fileCount, folderCount } = answered(generatedIndex('/media/me/Music', Number(process.env.FINDINGS_TRACKS ?? 10_000)));
let best = Infinity;
let bestCpu = Infinity;
let findings = 0;
// Later runs meet warm caches and groupings; their findings must be those of the first.
let firstScan: string | null = null;
for (let run = 0; run < runs; run += 1) {
  const fresh = read(answer);
  const started = performance.now();
  const cpuBefore = process.cpuUsage();
  const scan = classifyFindings([fresh]);
  best = Math.min(best, performance.now() - started);
  const cpu = process.cpuUsage(cpuBefore);
  bestCpu = Math.min(bestCpu, (cpu.user + cpu.system) / 1000);
  findings = scan.findings.length;
  const digest = createHash('sha1').update(JSON.stringify(scan)).digest('hex');
  firstScan ??= digest;
  if (digest !== firstScan) {
    console.error(`run ${run + 1} found otherwise than the first: the caches change the findings`);
    process.exit(1);
  }
}
// Read after the runs, as they are: warm, on the same kind of index.
let floorMs = Infinity;
for (let run = 0; run < runs; run += 1) floorMs = Math.min(floorMs, readingFloor(read(answer)).ms);
let checkMs = Infinity;
let checkedTracks = 0;
let changes = 0;
for (let run = 0; run < runs; run += 1) {
  const { tracks, places, disk } = checkAtStart(read(answer));
  checkedTracks = tracks.length;
  const started = performance.now();
  changes = planFilesCheck(tracks, places, disk).length;
  checkMs = Math.min(checkMs, performance.now() - started);
}
const flat = read(answered(flatIndex('/media/me/Flat', 8_000)).answer);
const flatStarted = performance.now();
const flatScan = classifyFindings([flat]);
const flatMs = performance.now() - flatStarted;
const numbered = read(answered(numberedFlatIndex('/media/me/Numbered', 6_000)).answer);
const numberedStarted = performance.now();
const numberedScan = classifyFindings([numbered]);
const numberedMs = performance.now() - numberedStarted;
const peakMib = process.resourceUsage().maxRSS / 1024;
// The digests tell a change of the rules' answers from a change of their speed.
const flatDigest = createHash('sha1').update(JSON.stringify(flatScan)).digest('hex');
console.log(`${fileCount.toLocaleString('en')} audio files in ${folderCount.toLocaleString('en')} folders, ${findings.toLocaleString('en')} findings, best of ${runs}`);
console.log(`answers digest    ${firstScan!.slice(0, 12)}, flat ${flatDigest.slice(0, 12)}`);
console.log(`classifyFindings  ${best.toFixed(0).padStart(6)} ms  (goal under 1500 ms)`);
console.log(`reading floor     ${floorMs.toFixed(0).padStart(6)} ms  (each name read once: split, words, title key, grouped by folder; the findings take ${(best / floorMs).toFixed(1)}× that, the goal allows ${(1500 / floorMs).toFixed(1)}×)`);
// On a busy machine the processor time tells more than the wall clock.
console.log(`processor time    ${bestCpu.toFixed(0).padStart(6)} ms`);
console.log(`files check       ${checkMs.toFixed(0).padStart(6)} ms  (at start, one track a track folder: ${checkedTracks.toLocaleString('en')} tracks, ${changes.toLocaleString('en')} changes)`);
console.log(`flat folder       ${flatMs.toFixed(0).padStart(6)} ms  (${flat.audio.length.toLocaleString('en')} files in one folder, ${flatScan.findings.length.toLocaleString('en')} findings)`);
console.log(`numbered folder   ${numberedMs.toFixed(0).padStart(6)} ms  (${numbered.audio.length.toLocaleString('en')} files in one folder, each title beside its numbered copies and takes; ${numberedScan.findings.length.toLocaleString('en')} findings)`);
console.log(`peak memory       ${peakMib.toFixed(0).padStart(6)} MiB resident`);
if (process.env.BENCH_PROFILE === '1') {
  const fresh = read(answer);
  console.log('folder findings:');
  for (const line of await profiledPhases(() => classifyFindings([fresh]), FINDINGS_PHASES)) console.log(`  ${line}`);
  const { tracks: checked, places, disk } = checkAtStart(read(answer));
  console.log('files check at start:');
  for (const line of await profiledPhases(() => planFilesCheck(checked, places, disk), FILES_CHECK_PHASES)) console.log(`  ${line}`);
}
console.log(machineLoad());
