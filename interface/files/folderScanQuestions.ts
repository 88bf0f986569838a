// The "Tracks from a folder" window's questions as the user reads them: the
// question text, its choices, and what each answer confirms.
import { distinctLocationTrails } from '../card/files/locationTrails';
import { joinList, translate, translatePlural } from '../i18n';
import { findingFolder } from '../scan/findingFiles';
import type { LinkQuestion } from '../scan/linkRecords';
import { findingSummary } from '../scan/labels';
import { baseName, parentDir } from '../scan/paths';
import type { PlacePair } from '../scan/placePairs';
import type { MusicFolder } from '../store/files/places';

export interface TrackNames {
  title(id: string): string;
  catalogNo(id: string): string | null;
  year(id: string): number | null;
}

export interface QuestionChoice {
  value: string;
  label: string;
  /** A second line under the label. */
  detail?: string;
  disabled?: boolean;
}

const untitled = (title: string) => title.trim() || translate('Untitled');

/** The project's kind by its extension, as "{daw}" in the texts. */
export function projectKind(path: string): string {
  const dot = path.replace(/[\\/]+$/, '').lastIndexOf('.');
  const kinds: Record<string, () => string> = {
    als: () => translate('Ableton project'),
    flp: () => translate('FL Studio project'),
    cpr: () => translate('Cubase project'),
    logicx: () => translate('Logic project'),
    ptx: () => translate('Pro Tools session'),
    rpp: () => translate('Reaper project'),
    song: () => translate('Studio One song'),
    bwproject: () => translate('Bitwig project'),
    reason: () => translate('Reason song'),
  };
  const kind = dot === -1 ? undefined : kinds[path.replace(/[\\/]+$/, '').slice(dot + 1).toLowerCase()];
  return kind ? kind() : translate('Project');
}

/** A folder as its music folder's trail down to the folder's own name, which ends it once. */
export function folderWhere(folder: string, places: readonly MusicFolder[]): string {
  if (folder === '') return folder;
  const [trail] = distinctLocationTrails([folder], places);
  return trail || baseName(folder);
}

/** The track's title with " #" and its number when it has one. */
function titleWithNumber(id: string, names: TrackNames): string {
  const number = names.catalogNo(id);
  return number ? `${untitled(names.title(id))} #${number}` : untitled(names.title(id));
}

/** The question's text; `where` names a folder as its music folder trail and name. */
export function questionText(question: LinkQuestion, names: TrackNames, where: (path: string) => string): string {
  switch (question.kind) {
    case 'unnamed':
      return translatePlural(
        question.files.length,
        '{n} file in its folder doesn’t carry the track’s name. Add it as a version?',
        '{n} files in its folder don’t carry the track’s name. Add them as versions?',
      );
    case 'shared': {
      const titles = joinList(question.titles.map(untitled));
      const n = question.titles.length;
      if (n === 1) return translate('This project is in the folder above one track: {titles}. Is it their project?', { titles });
      if (n === 2) return translate('This project is in the folder above two tracks: {titles}. Is it their project?', { titles });
      return translate('This project is in the folder above {n} tracks: {titles}. Is it their project?', { n, titles });
    }
    case 'project': {
      const name = baseName(question.file);
      if (question.why === 'date') return translate('Is “{name}” this track’s project? It is named by a date, not by the track.', { name });
      if (question.why === 'number') {
        const fileNo = /\d+/.exec(name)?.[0] ?? '';
        const folderNo = /\d+/.exec(baseName(parentDir(question.file)))?.[0] ?? names.catalogNo(question.trackId) ?? '';
        return translate('“{name}” has number {fileNo}. Its folder has number {folderNo}. Is it this track’s project?', { name, fileNo, folderNo });
      }
      return question.has
        ? translate('“{name}” is named one letter apart. Is it an older project of this track?', { name })
        : translate('“{name}” is named one letter apart. Is it this track’s project?', { name });
    }
    case 'stems':
      return translate('These stems are in “{name}”, a folder with another name. Are they this track’s stems?', { name: baseName(question.folder) });
    case 'mashup':
      return translate('This file carries two titles. Which track is it?');
    case 'pairs':
      return question.proposed.some((project) => project)
        ? translate('quillmar is not sure what goes with what. These pairs start with the same words. Are they right?')
        : translate('quillmar is not sure what goes with what. Pick the project of each render.');
    case 'folders': {
      const n = question.options.length;
      if (question.why === 'copies') return n === 2 ? translate('Two copies of this track. Pick the one you work in.') : translate('{n} copies of this track. Pick the one you work in.', { n });
      if (question.why === 'renamed') {
        return n === 1
          ? translate('This folder has the track’s number and year under another name. Is it this track?')
          : translate('These folders have the track’s number and year under other names. Is one of them this track?');
      }
      if (n === 2) return translate('Two folders could be this track. Which one is it?');
      if (n === 3) return translate('Three folders could be this track. Which one is it?');
      return translate('{n} folders could be this track. Which one is it?', { n });
    }
    case 'twins': {
      const name = where(findingFolder(question.finding.files) ?? '');
      const n = question.trackIds.length;
      if (n === 1) return translate('Are the files in {name} this track’s?', { name });
      if (n === 2) return translate('Your catalog has two tracks with this name. Which one has the files in {name}?', { name });
      return translate('Your catalog has {n} tracks with this name. Which one has the files in {name}?', { n, name });
    }
  }
}

/** A line under the question: the files, or what and where. */
export function questionDetail(question: LinkQuestion, where: (path: string) => string): string[] {
  switch (question.kind) {
    case 'unnamed':
      return question.files.map(baseName);
    case 'stems':
      return question.files.map((file) => baseName(file.path));
    case 'mashup':
      return question.finding.files.versions.map((file) => baseName(file.path));
    case 'shared':
      return [translate('{daw} in {where}', { daw: projectKind(question.file), where: where(parentDir(question.file)) })];
    case 'twins':
      return [translate('{what} in {folder}', { what: findingSummary(question.finding.files), folder: where(findingFolder(question.finding.files) ?? '') })];
    default:
      return [];
  }
}

/** The answers offered, each with the value stored in the answers. */
export function questionChoices(question: LinkQuestion, names: TrackNames, where: (path: string) => string, holdsNumber: (trackId: string, path: string) => boolean): QuestionChoice[] {
  switch (question.kind) {
    case 'unnamed':
      return [
        { value: 'add', label: question.files.length === 1 ? translate('Add as a version') : translate('Add as versions') },
        { value: 'out', label: translate('Leave out') },
      ];
    case 'shared':
      return [
        { value: 'use', label: question.titles.length === 1 ? translate('Use as its project') : translate('Use as their project') },
        { value: 'leave', label: translate('Leave it') },
      ];
    case 'project':
      return [
        { value: 'use', label: question.has && question.why === 'letter' ? translate('Keep it with this track') : translate('Use as its project') },
        { value: 'leave', label: translate('Leave it') },
      ];
    case 'stems':
      return [
        { value: 'add', label: translate('Add as stems') },
        { value: 'out', label: translate('Leave out') },
      ];
    case 'mashup':
      return [
        ...question.trackIds.map((id) => ({ value: id, label: untitled(names.title(id)), detail: translate('Version') })),
        { value: 'new', label: translate('A new track') },
        { value: 'out', label: translate('Leave it out') },
      ];
    case 'pairs':
      return [
        { value: 'yes', label: question.renders.length === 1 ? translate('Yes, add it as a track') : translate('Yes, add them as tracks') },
        { value: 'leave', label: translate('Leave them') },
      ];
    case 'folders':
      return [
        ...question.options.map((option) => {
          const folder = findingFolder(option.files) ?? '';
          const lines = [translate('in {where}', { where: where(parentDir(folder)) }), findingSummary(option.files)];
          if (holdsNumber(question.trackId, folder)) lines.push(translate('Its number and year are in the folder’s path.'));
          return { value: option.id, label: baseName(folder), detail: lines.join(' · ') };
        }),
        question.why === 'renamed' ? { value: 'skip', label: translate('No, it is not') } : { value: 'skip', label: translate('Skip this track') },
      ];
    case 'twins':
      return [
        ...question.trackIds.map((id) => {
          const number = names.catalogNo(id);
          const year = names.year(id);
          const lines = [number ? `#${number}` : '', year !== null ? String(year) : ''].filter(Boolean);
          if (holdsNumber(id, findingFolder(question.finding.files) ?? '')) lines.push(translate('Its number and year are in the folder’s path.'));
          return { value: id, label: untitled(names.title(id)), detail: lines.length > 0 ? lines.join(' · ') : undefined };
        }),
        { value: 'neither', label: translate('Neither') },
      ];
  }
}

/** What an answer confirms once given. */
export function confirmationText(question: LinkQuestion, answer: string, names: TrackNames): string {
  switch (question.kind) {
    case 'unnamed':
      if (answer === 'out') return translate('Left out.');
      return question.files.length === 1 ? translate('Added as a version.') : translate('Added as versions.');
    case 'shared':
      if (answer === 'leave') return translate('Left as it is.');
      return question.titles.length === 1 ? translate('Used as its project.') : translate('Used as their project.');
    case 'project':
      if (answer === 'leave') return translate('Left as it is.');
      return question.has && question.why === 'letter' ? translate('Kept with this track.') : translate('Used as its project.');
    case 'stems':
      return answer === 'out' ? translate('Left out.') : translate('Added as stems.');
    case 'mashup':
      if (answer === 'new') return translate('Added as a new track.');
      if (answer === 'out') return translate('Left out.');
      return translate('Added as a version of {title}.', { title: untitled(names.title(answer)) });
    case 'pairs': {
      if (answer === 'leave') return translate('Left as they are.');
      const n = answer === 'yes' ? question.proposed.filter((project) => project !== null).length : pairChoices(answer, question.proposed).filter((project) => project !== null).length;
      return translatePlural(n, 'Added as {n} track.', 'Added as {n} tracks.');
    }
    case 'folders':
      if (answer === 'skip') return question.why === 'renamed' ? translate('Left as it is.') : translate('Skipped.');
      return translate('This folder is linked.');
    case 'twins':
      if (answer === 'neither') return translate('Left for later.');
      return translate('Linked to {title}.', { title: titleWithNumber(answer, names) });
  }
}

/** The per-render choices of a pairs answer ("yes" or "yes:" and a JSON list). */
export function pairChoices(answer: string | undefined, proposed: readonly (string | null)[]): (string | null)[] {
  if (answer?.startsWith('yes:')) {
    try {
      const parsed: unknown = JSON.parse(answer.slice(4));
      if (Array.isArray(parsed)) return parsed.map((value) => (typeof value === 'string' ? value : null));
    } catch {
      return [...proposed];
    }
  }
  return [...proposed];
}

/** The pairs answer for these choices: "yes" when they are the proposed ones. */
export function pairAnswerOf(choices: readonly (string | null)[], proposed: readonly (string | null)[]): string {
  const same = choices.length === proposed.length && choices.every((choice, i) => choice === proposed[i]);
  return same ? 'yes' : `yes:${JSON.stringify(choices)}`;
}

/** The place pair's texts: heading, question and note. */
export function placePairTexts(pair: PlacePair, nameOf: (path: string) => string): { heading: string; text: string; note: string } {
  const a = nameOf(pair.a.path);
  const b = nameOf(pair.b.path);
  return {
    heading: translate('{a} and {b}', { a, b }),
    text: translatePlural(pair.keys.length, 'These two music folders hold the same files for {n} track. Which one do you work in?', 'These two music folders hold the same files for {n} tracks. Which one do you work in?'),
    note:
      pair.aOwn > 0 && pair.bOwn > 0
        ? translate('quillmar links these tracks to the files in that one. Nothing changes for the other tracks.')
        : translate('quillmar links the tracks to that one. A folder that holds only these copies stays a copy: nothing is linked to it, and moved files are looked for there.'),
  };
}

/** The confirmation of a place pair's answer. */
export function placePairConfirmation(pair: PlacePair, to: string | null, nameOf: (path: string) => string): string {
  if (to === null) return translate('Asked track by track.');
  const [chosen, other, otherOwn] = to === pair.a.id ? [pair.a, pair.b, pair.bOwn] : [pair.b, pair.a, pair.aOwn];
  return otherOwn > 0 ? translate('Linked to the files in {name}.', { name: nameOf(chosen.path) }) : translate('{name} is a copy.', { name: nameOf(other.path) });
}
