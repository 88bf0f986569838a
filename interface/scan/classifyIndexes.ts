// Which titles the folders hold, without any catalogue track in view: each
// title becomes a finding with its files; what is not music is set aside.
import { findTrackFiles } from './findTrackFiles';
import { emptyFoundFiles, type FolderScan, type PlaceIndexOut, type TrackFinding } from './records';
import { Classification, type Placed } from './classification';
import { classifyAudio, classifyProjects } from './classifyFolders';
import { completeFinding, placeArchives, placeCopies, settleProjectFolders, takenOut, workingTrack } from './completeFindings';
import {
  addMoreVersions,
  addStandaloneFindings,
  joinStemNamed,
  pairRenders,
  pickDatedProjects,
  placeLooseFolders,
  strayStems,
  takeTwoTitleCandidates,
} from './gatherFindings';
import { mergeRenders } from './mergeRenders';

export function classifyIndexes(indexes: readonly PlaceIndexOut[]): FolderScan {
  const state = new Classification();
  const platformCopies: Placed[] = [];
  for (const index of indexes) {
    classifyProjects(index, state);
    classifyAudio(index, state, platformCopies);
    mergeRenders(index, state);
    settleProjectFolders(index, state);
  }
  placeCopies(platformCopies, state);
  for (const index of indexes) placeArchives(index, state);

  const twoTitles = takeTwoTitleCandidates(state);
  const removed = new Set([...state.skipped.map((skip) => skip.path), ...[...state.duplicates.values()].flat(), ...[...state.unnamed.values()].flat()]);
  const searchIndexes = indexes.map((index) => takenOut(index, removed));
  const tracks = [...state.candidates].map(([key, candidate]) => workingTrack(key, candidate.title));
  const found = findTrackFiles(searchIndexes, tracks);

  // Only copies ask for a size, and most folders hold none: the sizes are read at the first.
  let sizes: Map<string, number> | null = null;
  const sizeOf = (path: string) => {
    if (!sizes) {
      sizes = new Map();
      for (const index of indexes) for (const file of index.audio) sizes.set(file.path, file.size);
    }
    return sizes.get(path) ?? 0;
  };
  const findings: TrackFinding[] = [];
  for (const [key, candidate] of state.candidates) {
    const finding = completeFinding(key, candidate, found.get(`d:${key}`) ?? emptyFoundFiles(), state, removed, sizeOf);
    if (finding) findings.push(finding);
  }
  const taken = new Set<string>();
  for (const finding of findings) {
    const { versions, stems, masters } = finding.files;
    for (const list of [versions, stems, masters]) for (const file of list) taken.add(file.path);
    for (const path of finding.unnamed) taken.add(path);
  }
  for (const path of removed) taken.add(path);
  const titled = addMoreVersions(findings, taken, searchIndexes);
  placeLooseFolders(findings, taken, searchIndexes, titled);
  addStandaloneFindings(twoTitles, findings, taken);
  joinStemNamed(state, findings, taken);
  pickDatedProjects(state, findings);
  const stray = strayStems(state, taken);
  const pairs = pairRenders(state, findings);
  const existing = new Set(findings.map((finding) => finding.id));
  const shared = state.sharedProjects
    .map(({ file, keys }) => ({ file, findings: keys.map((key) => `d:${key}`).filter((id) => existing.has(id)) }))
    .filter((entryOfShared) => entryOfShared.findings.length >= 2);
  const scan: FolderScan = { findings, skipped: state.skipped, stray };
  if (shared.length > 0) scan.shared = shared;
  if (pairs.length > 0) scan.pairs = pairs;
  return scan;
}
