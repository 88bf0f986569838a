// The answers to matching's questions turned into a plan: links of tracks to
// files, new tracks, and extra versions for tracks already linked.
import { findingFolder } from './findingFiles';
import type { LinkAnswers, LinkModel, LinkPlan, LinkQuestion, LinkScope, SizeLookup } from './linkRecords';
import { renamedOptionIds } from './linkQuestions';
import { fileStem, parentDir } from './paths';
import type { FileEntry, FoundFiles, TrackFinding } from './records';
import { withoutTempoAndKey } from './titles';

/** Nothing answered or chosen; new findings ticked for a folder scan (not those a renamed question offers), drafts unticked. */
export function initialAnswers(model: LinkModel, scope: LinkScope): LinkAnswers {
  const renamed = renamedOptionIds(model);
  const fresh: LinkAnswers['fresh'] = {};
  for (const finding of model.fresh) fresh[finding.id] = { on: scope === 'folder' && !renamed.has(finding.id), title: finding.title };
  for (const draft of model.drafts) fresh[draft.id] = { on: false, title: withoutTempoAndKey(draft.title) };
  return { questions: {}, fresh, chosen: {} };
}

function copyFiles(files: FoundFiles): FoundFiles {
  return { ...files, versions: [...files.versions], stems: [...files.stems], masters: [...files.masters], alternatives: undefined };
}

function setKey(files: FoundFiles): string {
  return JSON.stringify([files.projectFile, files.versions.map((file) => file.path).sort()]);
}

function addVersions(files: FoundFiles, more: readonly FileEntry[]): void {
  const have = new Set(files.versions.map((file) => file.path));
  for (const file of more) {
    if (have.has(file.path)) continue;
    have.add(file.path);
    files.versions.push(file);
  }
}

function onlyFolder(folder: string | null): FoundFiles {
  return { versionsFolder: folder, versions: [], stemsFolder: null, stems: [], projectFile: null, projectFolder: null, masters: [], sure: true };
}

/**
 * Links, new tracks and extra versions from the answers. What an answer adds
 * to a track linked already goes to its extra versions, never into a link
 * that would replace its rows.
 */
export function planFromAnswers(model: LinkModel, answers: LinkAnswers, sizeOf: SizeLookup): LinkPlan {
  const answer = (question: LinkQuestion) => answers.questions[question.key];
  const plan: LinkPlan = { link: [], add: [], more: [] };
  const addedTo = new Map<string, FileEntry[]>();
  const sharedProject = new Map<string, string>();
  const giveMore = (trackId: string, files: readonly FileEntry[]) => {
    const known = plan.more.find((entry) => entry.trackId === trackId);
    if (known) known.files.push(...files.filter((file) => !known.files.some((other) => other.path === file.path)));
    else plan.more.push({ trackId, files: [...files] });
  };

  for (const question of model.questions) {
    if (question.kind === 'unnamed' && answer(question) === 'add') {
      const files = question.files.map((path) => ({ path, size: sizeOf(path) }));
      if (question.trackId !== undefined) giveMore(question.trackId, files);
      else addedTo.set(question.findingId, [...(addedTo.get(question.findingId) ?? []), ...files]);
    }
    if (question.kind === 'shared' && answer(question) === 'use') for (const id of question.findingIds) sharedProject.set(id, question.file);
  }
  const filesOf = (finding: TrackFinding): FoundFiles => {
    const files = copyFiles(finding.files);
    addVersions(files, addedTo.get(finding.id) ?? []);
    const project = sharedProject.get(finding.id);
    if (project !== undefined && files.projectFile === null) {
      files.projectFile = project;
      files.projectFolder ??= parentDir(project);
    }
    return files;
  };
  const linkOf = (trackId: string) => plan.link.find((entry) => entry.trackId === trackId);
  const link = (trackId: string, finding: TrackFinding) => {
    if (!linkOf(trackId)) plan.link.push({ trackId, findingId: finding.id, files: filesOf(finding) });
  };
  /** The track's link, made with no files when it has none yet. */
  const linkToFill = (trackId: string, findingId: string) => {
    const known = linkOf(trackId);
    if (known) return known.files;
    const files = onlyFolder(null);
    plan.link.push({ trackId, findingId, files });
    return files;
  };

  for (const entry of model.ready) link(entry.trackId, entry.finding);
  for (const question of model.questions) {
    const chosen = answer(question);
    if (chosen === undefined) continue;
    if (question.kind === 'folders') {
      const option = question.options.find((candidate) => candidate.id === chosen);
      if (option) link(question.trackId, option);
    }
    if (question.kind === 'twins' && question.trackIds.includes(chosen)) link(chosen, question.finding);
  }
  for (const [trackId, finding] of Object.entries(answers.chosen)) link(trackId, finding);

  const newTracks = new Set<string>();
  for (const question of model.questions) {
    const chosen = answer(question);
    if (question.kind === 'project' && chosen === 'use') {
      const files = linkToFill(question.trackId, question.findingId);
      if (files.projectFile === null) {
        files.projectFile = question.file;
        files.projectFolder = parentDir(question.file);
      }
    }
    if (question.kind === 'stems' && chosen === 'add') {
      const files = linkToFill(question.trackId, question.key);
      files.stemsFolder = question.folder;
      files.stems = [...question.files];
    }
    if (question.kind === 'mashup' && chosen !== undefined && question.trackIds.includes(chosen)) {
      if (question.linkedIds.includes(chosen)) giveMore(chosen, question.finding.files.versions);
      else addVersions(linkToFill(chosen, question.finding.id), question.finding.files.versions);
    }
    if (question.kind === 'mashup' && chosen === 'new') {
      const finding = question.finding;
      const folder = finding.files.versionsFolder ?? (finding.files.versions[0] ? parentDir(finding.files.versions[0].path) : null);
      plan.add.push({ findingId: finding.id, title: answers.fresh[finding.id]?.title || finding.title, folder, files: filesOf(finding) });
      newTracks.add(finding.id);
    }
  }

  const seenSets = new Set<string>();
  plan.link = plan.link.filter((entry) => {
    const key = setKey(entry.files);
    if (seenSets.has(key)) return false;
    seenSets.add(key);
    return true;
  });

  const linkedNow = () => new Set(plan.link.map((entry) => entry.trackId));
  for (const question of model.questions) {
    if (question.kind !== 'pairs') continue;
    const chosen = answer(question);
    let choices: (string | null)[] | null = null;
    if (chosen === 'yes') choices = question.proposed;
    else if (chosen?.startsWith('yes:')) {
      try {
        const parsed: unknown = JSON.parse(chosen.slice(4));
        if (Array.isArray(parsed)) choices = parsed.map((value) => (typeof value === 'string' ? value : null));
      } catch {
        choices = null;
      }
    }
    if (!choices) continue;
    question.renders.forEach((render, i) => {
      const project = choices![i];
      if (project === null || project === undefined) return;
      const files: FoundFiles = {
        ...onlyFolder(question.dir),
        versions: [{ path: render, size: sizeOf(render) }],
        projectFile: project || null,
        projectFolder: project ? parentDir(project) : null,
      };
      const trackId = question.trackIds[i];
      const findingId = `pair:${render}`;
      if (trackId && !linkedNow().has(trackId)) plan.link.push({ trackId, findingId, files });
      else plan.add.push({ findingId, title: question.titles[i] || withoutTempoAndKey(fileStem(render)), folder: question.dir, files });
    });
  }

  const usedProjects = new Set([...plan.link, ...plan.add].map((entry) => entry.files.projectFile).filter((path) => path !== null));
  for (const draft of model.drafts) {
    const ticked = answers.fresh[draft.id];
    const folder = findingFolder(draft.files);
    if (!ticked?.on || folder === null || (draft.files.projectFile !== null && usedProjects.has(draft.files.projectFile))) continue;
    plan.add.push({ findingId: draft.id, title: ticked.title.trim() || withoutTempoAndKey(draft.title), folder, files: filesOf(draft) });
  }

  const linkedFindings = new Set(plan.link.map((entry) => entry.findingId.replace(/~\d+$/, '')));
  const linkedFolders = new Set(plan.link.map((entry) => findingFolder(entry.files)));
  for (const finding of model.fresh) {
    const ticked = answers.fresh[finding.id];
    const folder = findingFolder(finding.files);
    if (!ticked?.on || folder === null || newTracks.has(finding.id) || linkedFindings.has(finding.id) || linkedFolders.has(folder)) continue;
    const files = filesOf(finding);
    if (files.versionsFolder === null && files.projectFolder === null && files.stemsFolder === null) files.projectFolder = folder;
    plan.add.push({ findingId: finding.id, title: ticked.title.trim() || finding.title, folder, files });
  }
  return plan;
}
