// Where a rule's time goes in Node: a CPU profile of one call, summed up per
// phase (the time inside each phase's function, callees included) and per
// function by its own time.
import { Session } from 'node:inspector/promises';

/** The folder findings' steps, in the order they run; a step's time holds the steps it calls. */
export const FINDINGS_PHASES = [
  'sharedPrefixes',
  'classifyProjects',
  'classifyAudio',
  'mergeRenders',
  'settleProjectFolders',
  'takeTwoTitleCandidates',
  'findTrackFiles',
  'matchFilesToTracks',
  'searchIndex',
  'splitVersionsAndLoose',
  'isStemFile',
  'dropDuplicateRenders',
  'pickVersionsFolder',
  'chooseStemsFolder',
  'giveProjectsByKey',
  'giveStemsFoldersByName',
  'checkUnsure',
  'completeFinding',
  'addMoreVersions',
  'placeLooseFolders',
  'joinStemNamed',
  '(garbage collector)',
];

/** The files check's steps. */
export const FILES_CHECK_PHASES = ['placeStates', 'listedFiles', 'ownFiles', 'matchFilesToTracks', 'findVolumeMoves', 'newFilesOf', 'classifyFindings', '(garbage collector)'];

interface ProfileNode {
  id: number;
  callFrame: { functionName: string };
  children?: number[];
}

// The bundler may rename a function "name$1" when two modules share a name.
const phaseOf = (name: string) => name.replace(/\$\d+$/, '');

/** Runs `work` once under the profiler and answers the lines to print, with the time of each of `phases`. */
export async function profiledPhases(work: () => void, phases: readonly string[], top = 15): Promise<string[]> {
  const session = new Session();
  session.connect();
  await session.post('Profiler.enable');
  await session.post('Profiler.setSamplingInterval', { interval: 200 });
  await session.post('Profiler.start');
  work();
  const { profile } = await session.post('Profiler.stop');
  session.disconnect();
  const nodes = new Map((profile.nodes as ProfileNode[]).map((node) => [node.id, node]));
  const parent = new Map<number, number>();
  for (const node of nodes.values()) for (const child of node.children ?? []) parent.set(child, node.id);
  const inPhase = new Map<string, number>();
  const own = new Map<string, number>();
  let totalUs = 0;
  profile.samples!.forEach((id, at) => {
    const us = profile.timeDeltas![at + 1] ?? 0;
    totalUs += us;
    const name = phaseOf(nodes.get(id)!.callFrame.functionName) || '(anonymous)';
    own.set(name, (own.get(name) ?? 0) + us);
    const seen = new Set<string>();
    for (let at: number | undefined = id; at !== undefined; at = parent.get(at)) {
      const phase = phaseOf(nodes.get(at)!.callFrame.functionName);
      if (!phases.includes(phase) || seen.has(phase)) continue;
      seen.add(phase);
      inPhase.set(phase, (inPhase.get(phase) ?? 0) + us);
    }
  });
  const ms = (us: number) => (us / 1000).toFixed(0).padStart(7);
  return [
    `profile of one call: ${ms(totalUs).trim()} ms sampled; per phase (callees included):`,
    ...phases.filter((phase) => inPhase.has(phase)).map((phase) => `  ${ms(inPhase.get(phase)!)} ms  ${phase}`),
    'by own time:',
    ...[...own]
      .sort((a, b) => b[1] - a[1])
      .slice(0, top)
      .map(([name, us]) => `  ${ms(us)} ms  ${name}`),
  ];
}
