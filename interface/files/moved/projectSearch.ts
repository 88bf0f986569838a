// Where a moved track's project file went: itself, the same file name, or
// projects titled with one of the track's names.
import { numberPrefixCovers } from '../../scan/numbers';
import { baseName, normalizePath } from '../../scan/paths';
import type { TrackFileRefs } from '../../store/files/trackFilesRefs';
import { splitNumberPrefix, type FileLookup } from './fileLookup';

export interface ProjectAnswer {
  state: 'found' | 'several' | 'none';
  /** The project found (normal form). */
  file: string | null;
  candidates: string[];
  /** Found through a title rather than the track's own file name. */
  byTitle: boolean;
}

const none: ProjectAnswer = { state: 'none', file: null, candidates: [], byTitle: false };

function answerOf(paths: readonly string[], byTitle: boolean): ProjectAnswer {
  const sorted = [...paths].sort();
  if (sorted.length === 0) return none;
  if (sorted.length === 1) return { state: 'found', file: sorted[0], candidates: sorted, byTitle };
  return { state: 'several', file: null, candidates: sorted, byTitle };
}

function byTitles(track: TrackFileRefs, lookup: FileLookup): string[] {
  const numbered = new Map<string, string | null>();
  const names = track.names.length > 0 ? track.names : [track.title];
  for (const name of names) {
    const title = splitNumberPrefix(name).title;
    for (const project of lookup.projectsByTitle.get(title) ?? []) {
      if (!numbered.has(project.path) || project.no !== null) numbered.set(project.path, numbered.get(project.path) ?? project.no);
    }
  }
  let entries = [...numbered];
  const catalogNo = track.catalogNo?.trim();
  if (catalogNo) {
    entries = entries.filter(([, no]) => no === null || numberPrefixCovers(`${no}.`, catalogNo));
    if (entries.some(([, no]) => no !== null)) entries = entries.filter(([, no]) => no !== null);
  }
  return entries.map(([path]) => path);
}

/** The project search for one track. */
export function projectSearch(track: TrackFileRefs, lookup: FileLookup): ProjectAnswer {
  if (track.projectFile) {
    const own = normalizePath(track.projectFile);
    if (lookup.projects.has(own)) return { state: 'found', file: own, candidates: [own], byTitle: false };
    const sameName = lookup.projectsByName.get(normalizePath(baseName(own))) ?? [];
    if (sameName.length > 0) return answerOf(sameName, false);
  }
  return answerOf(byTitles(track, lookup), true);
}

/** Every track's project search; a project found by title for more than one track goes to none of them. */
export function projectSearches(tracks: readonly TrackFileRefs[], lookup: FileLookup): Map<string, ProjectAnswer> {
  const answers = new Map(tracks.map((track) => [track.id, projectSearch(track, lookup)]));
  const claims = new Map<string, number>();
  for (const answer of answers.values()) {
    if (answer.state === 'found' && answer.byTitle) claims.set(answer.file!, (claims.get(answer.file!) ?? 0) + 1);
  }
  for (const [id, answer] of answers) {
    if (answer.state === 'found' && answer.byTitle && (claims.get(answer.file!) ?? 0) > 1) answers.set(id, none);
  }
  return answers;
}
