// The questions matching asks before anything is linked: which tracks are
// ready, which findings are new, and what needs the user's answer.
import { pathHasCatalogNo, trackFolderOverlaps } from './trackFolders';
import { findingFolder, isProjectOnly } from './findingFiles';
import { isDateNamedProject } from './folderWords';
import { isLinkedTrack, type LinkModel, type LinkQuestion, type LinkScope, type LinkTrack, type SizeLookup } from './linkRecords';
import { linkNameKeys, matchTracksToFindings } from './matchTracks';
import { baseName, fileStem, isPathWithin, parentDir } from './paths';
import type { FolderScan, FoundFiles, TrackFinding } from './records';
import { withoutTempoAndKey } from './titles';
import { containsWords, nameKey } from './words';

type Question<K extends LinkQuestion['kind']> = Extract<LinkQuestion, { kind: K }>;

/** The finding's project file or one of its versions is linked to a track already. */
export function isAlreadyLinked(finding: TrackFinding, linkedFiles: ReadonlySet<string>): boolean {
  const files = finding.files;
  return (files.projectFile !== null && linkedFiles.has(files.projectFile)) || files.versions.some((file) => linkedFiles.has(file.path));
}

function overlapsFolders(files: FoundFiles, folders: readonly string[]): boolean {
  const folder = findingFolder(files);
  return folder !== null && trackFolderOverlaps({ folderPath: folder }, folders);
}

const LEADING_NUMBER = /^(\d+)\.\s/;

/** Both names begin with a number ("12. ") and the numbers differ. */
function numbersDisagree(projectFile: string, projectFolder: string): boolean {
  const file = LEADING_NUMBER.exec(baseName(projectFile));
  const folder = LEADING_NUMBER.exec(baseName(projectFolder));
  return file !== null && folder !== null && Number(file[1]) !== Number(folder[1]);
}

/** The texts differ by at most one character on each side, between a common beginning and a common end. */
export function isOneLetterApart(a: string, b: string): boolean {
  if (a === b || Math.abs(a.length - b.length) > 1 || Math.min(a.length, b.length) < 5) return false;
  let head = 0;
  while (head < a.length && head < b.length && a[head] === b[head]) head += 1;
  let tail = 0;
  while (tail < a.length - head && tail < b.length - head && a[a.length - 1 - tail] === b[b.length - 1 - tail]) tail += 1;
  return a.length - head - tail <= 1 && b.length - head - tail <= 1;
}

/** The folder path up to its component that begins with the track's number. */
function numberedFolderOf(folder: string, catalogNo: string): string {
  const parts = folder.split('/');
  const at = parts.findIndex((part) => part.startsWith(`${catalogNo}.`) || part.startsWith(`${catalogNo} `));
  return at === -1 ? folder : parts.slice(0, at + 1).join('/');
}

/** Decides, for the scan's findings and the catalogue's tracks, what is ready, new, missing and asked. */
export function buildLinkQuestions(scan: FolderScan, tracks: readonly LinkTrack[], scope: LinkScope, sizeOf: SizeLookup = () => 0): LinkModel {
  const { results, fresh: matchedFresh, taken } = matchTracksToFindings(scan.findings, tracks);
  const trackById = new Map(tracks.map((track) => [track.id, track]));
  const linkedTracks = tracks.filter(isLinkedTrack);
  const linkedFolders = linkedTracks.map((track) => track.folder).filter((folder): folder is string => folder !== null);
  const linkedFiles = new Set(linkedTracks.flatMap((track) => track.files));
  const notMusic: LinkModel['notMusic'] = {};
  for (const skip of scan.skipped) notMusic[skip.why] = (notMusic[skip.why] ?? 0) + 1;

  const questions: LinkQuestion[] = [];
  const ready: LinkModel['ready'] = [];
  const none: string[] = [];
  const asked = new Set<string>();
  const twinsByFinding = new Map<string, Question<'twins'>>();
  const offered = new Set<string>();
  const toNone = (trackId: string) => {
    if (scope === 'all') none.push(trackId);
  };
  const optionsOf = (finding: TrackFinding): TrackFinding[] => [
    finding,
    ...(finding.files.alternatives ?? []).map((files, i) => ({ ...finding, id: `${finding.id}~${i + 1}`, files: { ...files, alternatives: undefined } })),
  ];

  for (const { track, finding, options } of results) {
    for (const option of options) offered.add(option.id);
    if (isLinkedTrack(track)) {
      const own = finding ?? (options.length === 1 ? options[0] : null);
      if (!own) continue;
      const have = new Set(track.files);
      const files = own.unnamed.filter((path) => !have.has(path));
      if (files.length > 0) questions.push({ kind: 'unnamed', key: `unnamed:${own.id}`, findingId: own.id, title: own.title, files, trackId: track.id });
      continue;
    }
    if (finding) {
      if (finding.files.alternatives && finding.files.alternatives.length > 0) {
        const copies = (finding.files.why ?? []).some((why) => why.kind === 'twoPlaces');
        questions.push({ kind: 'folders', key: `folders:${track.id}`, trackId: track.id, options: optionsOf(finding), why: copies ? 'copies' : 'folders' });
        asked.add(track.id);
      } else {
        ready.push({ trackId: track.id, finding });
      }
      continue;
    }
    const left = options.filter((option) => !overlapsFolders(option.files, linkedFolders));
    if (left.length === 0) {
      toNone(track.id);
    } else if (left.length > 1) {
      questions.push({ kind: 'folders', key: `folders:${track.id}`, trackId: track.id, options: left, why: 'folders' });
      asked.add(track.id);
    } else {
      const known = twinsByFinding.get(left[0].id);
      if (known) known.trackIds.push(track.id);
      else {
        const question: Question<'twins'> = { kind: 'twins', key: `twins:${left[0].id}`, trackIds: [track.id], finding: left[0] };
        twinsByFinding.set(left[0].id, question);
        questions.push(question);
      }
      asked.add(track.id);
    }
  }

  // Renamed folders: the track's number and year in the path of a new finding.
  let fresh = matchedFresh.filter((finding) => !overlapsFolders(finding.files, linkedFolders) && !isAlreadyLinked(finding, linkedFiles));
  const readyIds = new Set(ready.map((entry) => entry.trackId));
  for (const track of tracks) {
    if (track.folder !== null || readyIds.has(track.id) || asked.has(track.id) || !track.catalogNo) continue;
    const byFolder = new Map<string, TrackFinding>();
    for (const finding of fresh) {
      const folder = findingFolder(finding.files);
      if (folder === null || !pathHasCatalogNo(track, folder)) continue;
      const numbered = numberedFolderOf(folder, track.catalogNo.trim());
      const best = byFolder.get(numbered);
      const bestFolder = best ? findingFolder(best.files)! : '';
      if (!best || folder.length < bestFolder.length || (folder.length === bestFolder.length && finding.files.versions.length > best.files.versions.length)) {
        byFolder.set(numbered, finding);
      }
    }
    if (byFolder.size === 0) continue;
    const options = [...byFolder.values()];
    questions.push({ kind: 'folders', key: `renamed:${track.id}`, trackId: track.id, options, why: 'renamed' });
    const at = none.indexOf(track.id);
    if (at !== -1) none.splice(at, 1);
  }

  const consumed = new Set<string>();
  const projectAsked = new Set<string>();
  const drafts = scan.findings.filter((finding) => finding.draft && !taken.has(finding.id));
  const pushProject = (question: Question<'project'>) => {
    questions.push(question);
    projectAsked.add(question.trackId);
  };

  // Projects named by a date beside the versions of a ready track without a project.
  for (const candidate of [...fresh, ...drafts]) {
    const project = candidate.files.projectFile;
    const projectFolder = candidate.files.projectFolder ?? (project ? parentDir(project) : null);
    if (!project || projectFolder === null || candidate.files.versions.length > 0 || !isDateNamedProject(candidate.title)) continue;
    const owner = ready.find(
      (entry) => entry.finding.files.projectFile === null && entry.finding.files.versionsFolder !== null && isPathWithin(entry.finding.files.versionsFolder, projectFolder),
    );
    if (!owner || projectAsked.has(owner.trackId)) continue;
    pushProject({ kind: 'project', key: `project:${owner.trackId}`, trackId: owner.trackId, file: project, why: 'date', has: false, findingId: candidate.id });
    consumed.add(candidate.id);
  }

  // A project whose number disagrees with its folder's.
  for (const entry of ready) {
    const { projectFile, projectFolder } = entry.finding.files;
    if (projectFile === null || projectFolder === null || !numbersDisagree(projectFile, projectFolder) || projectAsked.has(entry.trackId)) continue;
    entry.finding = { ...entry.finding, files: { ...entry.finding.files, projectFile: null } };
    pushProject({ kind: 'project', key: `project:${entry.trackId}`, trackId: entry.trackId, file: projectFile, why: 'number', has: false, findingId: entry.finding.id });
  }

  // Projects one letter apart from an unlinked track's name.
  const unlinked = tracks.filter((track) => !isLinkedTrack(track));
  for (const candidate of [...fresh, ...drafts]) {
    if (!isProjectOnly(candidate) || consumed.has(candidate.id)) continue;
    const title = nameKey(candidate.title);
    const track = unlinked.find((other) => linkNameKeys(other).some((key) => isOneLetterApart(title, key)));
    if (!track || projectAsked.has(track.id)) continue;
    const own = ready.find((entry) => entry.trackId === track.id);
    pushProject({
      kind: 'project',
      key: `project:${track.id}`,
      trackId: track.id,
      file: candidate.files.projectFile!,
      why: 'letter',
      has: own !== undefined && own.finding.files.projectFile !== null,
      findingId: candidate.id,
    });
    consumed.add(candidate.id);
  }

  // Mashups: one finding naming two tracks or more.
  const longNames = tracks.map((track) => ({ id: track.id, keys: linkNameKeys(track).filter((key) => key.length >= 4) }));
  for (const finding of fresh) {
    if (finding.files.versions.length === 0 || consumed.has(finding.id)) continue;
    const title = nameKey(finding.title);
    const trackIds = longNames.filter((entry) => entry.keys.some((key) => containsWords(title, key))).map((entry) => entry.id);
    if (trackIds.length < 2) continue;
    questions.push({ kind: 'mashup', key: `mashup:${finding.id}`, finding, trackIds, linkedIds: trackIds.filter((id) => isLinkedTrack(trackById.get(id)!)) });
    consumed.add(finding.id);
  }

  // Stems standing alone below a folder named like an unlinked track.
  const unlinkedByKey = new Map<string, LinkTrack>();
  for (const track of unlinked) for (const key of linkNameKeys(track)) if (key.length >= 4 && !unlinkedByKey.has(key)) unlinkedByKey.set(key, track);
  for (const group of scan.stray) {
    let track: LinkTrack | undefined;
    for (let folder = group.dir; folder !== '' && !track; folder = parentDir(folder) === folder ? '' : parentDir(folder)) {
      track = unlinkedByKey.get(nameKey(baseName(folder)));
    }
    if (!track) continue;
    const files = group.files.map((path) => ({ path, size: sizeOf(path) }));
    const parentKey = nameKey(baseName(parentDir(group.dir)));
    const namedLikeTrack = linkNameKeys(track).some((key) => parentKey === key || parentKey.startsWith(`${key} `));
    const own = ready.find((entry) => entry.trackId === track.id);
    if (namedLikeTrack && own && own.finding.files.stems.length === 0) {
      own.finding = { ...own.finding, files: { ...own.finding.files, stemsFolder: group.dir, stems: files } };
    } else if (namedLikeTrack && !own) {
      const stemsOnly: FoundFiles = { versionsFolder: null, versions: [], stemsFolder: group.dir, stems: files, projectFile: null, projectFolder: null, masters: [], sure: true };
      ready.push({ trackId: track.id, finding: { id: `stems:${group.dir}`, title: track.title, from: 'renders', files: stemsOnly, unnamed: [], duplicates: [], draft: false } });
    } else if (!namedLikeTrack) {
      questions.push({ kind: 'stems', key: `stems:${group.dir}`, trackId: track.id, folder: group.dir, files });
    }
    const at = none.indexOf(track.id);
    if (at !== -1) none.splice(at, 1);
  }

  fresh = fresh.filter((finding) => !consumed.has(finding.id));

  for (const finding of [...ready.map((entry) => entry.finding), ...fresh]) {
    if (finding.unnamed.length > 0) questions.push({ kind: 'unnamed', key: `unnamed:${finding.id}`, findingId: finding.id, title: finding.title, files: [...finding.unnamed] });
  }

  // A project that several findings share.
  const readyById = new Map(ready.map((entry) => [entry.finding.id, entry]));
  const freshById = new Map(fresh.map((finding) => [finding.id, finding]));
  for (const shared of scan.shared ?? []) {
    const findingIds: string[] = [];
    const titles: string[] = [];
    for (const id of shared.findings) {
      const own = readyById.get(id);
      const files = own?.finding.files ?? freshById.get(id)?.files;
      if (!files || files.projectFile !== null) continue;
      findingIds.push(id);
      titles.push(own ? (trackById.get(own.trackId)?.title ?? own.finding.title) : freshById.get(id)!.title);
    }
    if (findingIds.length > 0) questions.push({ kind: 'shared', key: `shared:${shared.file}`, file: shared.file, findingIds, titles });
  }

  // Renders beside projects with other names.
  const proposedProjects = new Set<string>();
  for (const pair of scan.pairs ?? []) {
    const keep = pair.renders.map((render) => !linkedFiles.has(render));
    const renders = pair.renders.filter((_, i) => keep[i]);
    if (renders.length === 0) continue;
    const proposed = pair.proposed.filter((_, i) => keep[i]);
    for (const project of proposed) if (project) proposedProjects.add(project);
    const titles = renders.map((render) => withoutTempoAndKey(fileStem(render)));
    const trackIds = titles.map((title) => {
      const key = nameKey(title);
      return unlinked.find((track) => linkNameKeys(track).includes(key))?.id ?? null;
    });
    questions.push({ kind: 'pairs', key: `pairs:${pair.dir}`, dir: pair.dir, renders, projects: pair.projects, proposed, titles, trackIds });
  }

  const inQuestion = new Set<string>();
  for (const question of questions) {
    if (question.kind === 'folders') for (const option of question.options) inQuestion.add(option.id);
    if (question.kind === 'twins' || question.kind === 'mashup') inQuestion.add(question.finding.id);
    if (question.kind === 'project' || question.kind === 'unnamed') inQuestion.add(question.findingId);
  }
  const readyFindings = new Set(ready.map((entry) => entry.finding.id));
  const finalDrafts = drafts.filter(
    (finding) =>
      !readyFindings.has(finding.id) &&
      !inQuestion.has(finding.id) &&
      !consumed.has(finding.id) &&
      !offered.has(finding.id) &&
      !proposedProjects.has(finding.files.projectFile!) &&
      !linkedFiles.has(finding.files.projectFile!) &&
      !overlapsFolders(finding.files, linkedFolders),
  );

  return {
    ready,
    questions,
    fresh,
    none,
    linked: linkedTracks.length,
    notMusic,
    drafts: finalDrafts,
    duplicates: scan.findings.reduce((sum, finding) => sum + finding.duplicates.length, 0),
  };
}

/** The ids of the options of every "renamed" question. */
export function renamedOptionIds(model: LinkModel): Set<string> {
  return new Set(model.questions.flatMap((question) => (question.kind === 'folders' && question.why === 'renamed' ? question.options.map((option) => option.id) : [])));
}
