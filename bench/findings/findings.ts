// Folder findings over a generated index of 200,000 audio files in 20,000
// folders: 10,000 track folders of ten renders and a project, each with a
// Stems folder of ten stems. Prints the time of the best run and peak memory,
// and fails when a later run finds otherwise than the first; then one flat
// folder of 8,000 titles, once.
import { createHash } from 'node:crypto';
import { machineLoad } from '../common/machine.mjs';
import { classifyFindings } from '../../interface/scan/classifyFindings';
import type { PlaceIndexOut } from '../../interface/scan/records';
import { flatIndex, generatedIndex } from './generatedIndex';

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
const flat = read(answered(flatIndex('/media/me/Flat', 8_000)).answer);
const flatStarted = performance.now();
const flatScan = classifyFindings([flat]);
const flatMs = performance.now() - flatStarted;
const peakMib = process.resourceUsage().maxRSS / 1024;
console.log(`${fileCount.toLocaleString('en')} audio files in ${folderCount.toLocaleString('en')} folders, ${findings.toLocaleString('en')} findings, best of ${runs}`);
console.log(`classifyFindings  ${best.toFixed(0).padStart(6)} ms  (goal under 1500 ms)`);
// On a busy machine the processor time tells more than the wall clock.
console.log(`processor time    ${bestCpu.toFixed(0).padStart(6)} ms`);
console.log(`flat folder       ${flatMs.toFixed(0).padStart(6)} ms  (${flat.audio.length.toLocaleString('en')} files in one folder, ${flatScan.findings.length.toLocaleString('en')} findings)`);
console.log(`peak memory       ${peakMib.toFixed(0).padStart(6)} MiB resident`);
console.log(machineLoad());
