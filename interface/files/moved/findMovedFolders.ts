// Where each moved track's folders went: proposals of new versions, stems
// and project places, found (one clear answer), check (the user picks) or
// none. Nothing is written here.
import { mountRootOfPath } from '../../format/drives';
import { movedPrefixes } from '../../scan/placePaths';
import { baseName, isPathWithin, movedPath, normalizePath } from '../../scan/paths';
import type { TrackFileRefs } from '../../store/files/trackFilesRefs';
import { splitNumberPrefix, type FileLookup } from './fileLookup';
import { candidateFolders, foundAt, moveOption, singlePick, sizedFiles, versionsOf, type ArchivesNear, type MoveOption } from './moveOption';
import { archivesClaimed, projectArchives, unclaimedArchives, zipOnlyOption } from './projectArchives';
import { projectSearches, type ProjectAnswer } from './projectSearch';

export type MoveStatus = 'found' | 'check' | 'none';
export type MoveWhy = 'places' | 'number' | 'name' | 'archive';

export interface MoveProposal {
  id: string;
  title: string;
  from: string;
  status: MoveStatus;
  options: MoveOption[];
  pick: 'versions' | 'project';
  why: MoveWhy | null;
  project: ProjectAnswer;
  zips: ArchivesNear | null;
  was: { projectFile: string | null; stemsFolder: string | null };
  here: { project: boolean | null; versions: boolean | null; stems: boolean | null };
}

/** Lower case NFC with "(premiumbeat)" and the word "project" gone and other runs of non-letters as one space. */
export function looseFolderName(name: string): string {
  return name
    .normalize('NFC')
    .toLowerCase()
    .replace(/\(\s*premiumbeat\s*\)/g, ' ')
    .replace(/(?<![\p{L}\p{N}])project(?![\p{L}\p{N}])/gu, ' ')
    .replace(/[^\p{L}\p{N}]+/gu, ' ')
    .trim();
}

/** The drive root a path lies on: its mount root, else "/". */
export function driveRootOf(path: string): string {
  return mountRootOfPath(path) ?? (/^[A-Za-z]:[\\/]/.test(path) ? path.slice(0, 3) : '/');
}

function orderCandidates(candidates: ReadonlyMap<string, ReadonlySet<string>>, from: string): string[] {
  const root = driveRootOf(from);
  return [...candidates.keys()].sort((a, b) => {
    const sameA = driveRootOf(a) === root ? 0 : 1;
    const sameB = driveRootOf(b) === root ? 0 : 1;
    if (sameA !== sameB) return sameA - sameB;
    const held = candidates.get(b)!.size - candidates.get(a)!.size;
    return held !== 0 ? held : a < b ? -1 : a > b ? 1 : 0;
  });
}

function hereOf(track: TrackFileRefs, lookup: FileLookup): MoveProposal['here'] {
  const versions = versionsOf(sizedFiles(track));
  return {
    project: track.projectFile ? lookup.projects.has(normalizePath(track.projectFile)) : null,
    versions: versions.length === 0 ? null : versions.every((file) => foundAt(lookup, file.path, file.size)),
    stems: track.stemsFolder ? lookup.dirs.has(normalizePath(track.stemsFolder)) : null,
  };
}

interface Matched {
  status: MoveStatus;
  options: MoveOption[];
  pick: 'versions' | 'project';
  why: MoveWhy | null;
  zips: ArchivesNear | null;
}

function matchInPlace(track: TrackFileRefs, from: string, lookup: FileLookup, answer: ProjectAnswer): Matched {
  const option = moveOption(track, from, from, lookup, answer);
  const projectMissing = track.projectFile !== null && !lookup.projects.has(normalizePath(track.projectFile));
  const stemsMissing = track.stemsFolder !== null && !lookup.dirs.has(normalizePath(track.stemsFolder));
  const wanted = [projectMissing && option.projectFound, stemsMissing && option.stemsFound];
  const missing = Number(projectMissing) + Number(stemsMissing);
  const found = wanted.filter(Boolean).length;
  const status: MoveStatus = missing > 0 && found === missing ? 'found' : found > 0 ? 'check' : 'none';
  return { status, options: status === 'none' ? [] : [option], pick: 'versions', why: status === 'check' ? 'places' : null, zips: null };
}

function matchVersions(track: TrackFileRefs, from: string, lookup: FileLookup, answer: ProjectAnswer): Matched {
  const files = sizedFiles(track).filter((file) => isPathWithin(file.path, from));
  const versions = versionsOf(files);
  let candidates = candidateFolders(versions, from, lookup, true);
  let pick = singlePick(candidates, versions.length);
  let widened = false;
  if (candidates.size === 0) {
    widened = true;
    const first = versions[0]?.path;
    const versionPaths = new Set(versions.map((file) => file.path));
    candidates = new Map(
      [...candidateFolders(files, from, lookup)].filter(
        ([, held]) => (held.size * 2 >= files.length && [...held].some((path) => versionPaths.has(path))) || (first !== undefined && held.has(first)),
      ),
    );
    const loose = looseFolderName(baseName(from));
    const named = [...candidates.keys()].filter((folder) => looseFolderName(baseName(folder)) === loose);
    pick = named.length === 1 ? named[0] : null;
  }
  const ordered = orderCandidates(candidates, from);
  const folders = pick !== null ? [pick] : ordered;
  const options = folders.map((folder) => moveOption(track, from, folder, lookup, answer));
  if (pick !== null) return { status: 'found', options, pick: 'versions', why: null, zips: null };
  if (options.length === 0) return { status: 'none', options, pick: 'versions', why: null, zips: null };
  let why: MoveWhy = 'places';
  if (options.length === 1 && widened) {
    why = splitNumberPrefix(baseName(folders[0])).title === splitNumberPrefix(baseName(from)).title ? 'number' : 'name';
  }
  return { status: 'check', options, pick: 'versions', why, zips: null };
}

function withArchives(track: TrackFileRefs, matched: Matched, answer: ProjectAnswer, lookup: FileLookup, tracks: readonly TrackFileRefs[]): Matched {
  if (matched.status === 'none') {
    if (answer.state === 'found') {
      const zips = projectArchives(track, answer.file, lookup);
      if (zips && zips.versions.length > 0) {
        const option = zipOnlyOption(track, answer.file!, zips, lookup);
        const claimed = archivesClaimed(zips, track, tracks);
        return { status: claimed ? 'check' : 'found', options: [option], pick: claimed ? 'project' : 'versions', why: claimed ? 'archive' : null, zips };
      }
    } else if (answer.state === 'several') {
      const options: MoveOption[] = [];
      for (const candidate of answer.candidates) {
        const zips = projectArchives(track, candidate, lookup);
        if (zips && zips.versions.length > 0) options.push(zipOnlyOption(track, candidate, zips, lookup));
      }
      if (options.length > 0) return { status: 'check', options, pick: 'project', why: 'places', zips: options[0].zips };
    }
    return matched;
  }
  let zips: ArchivesNear | null = matched.zips;
  for (const option of matched.options) {
    if (!option.projectFound || option.projectFile === null) continue;
    const near = projectArchives(track, normalizePath(option.projectFile), lookup);
    if (!near) continue;
    zips ??= near;
    for (const path of unclaimedArchives(near, track, tracks)) {
      option.add.push({ path: lookup.readAs.get(path) ?? path, size: lookup.archiveSize.get(path) ?? null, kind: 'master' });
    }
  }
  return { ...matched, zips };
}

function settleByPrefixMoves(proposals: MoveProposal[]): void {
  const moves = proposals
    .filter((proposal) => proposal.status === 'found')
    .flatMap((proposal) => proposal.options.filter((option) => !option.zipOnly).map((option) => movedPrefixes(normalizePath(proposal.from), normalizePath(option.to))))
    .filter((move) => move.from !== '' && move.to !== '');
  for (const proposal of proposals) {
    if (proposal.status !== 'check' || proposal.pick !== 'versions') continue;
    const from = normalizePath(proposal.from);
    for (const move of moves) {
      if (!isPathWithin(from, move.from)) continue;
      const expected = movedPath(from, move.from, move.to);
      const same = proposal.options.filter((option) => normalizePath(option.to) === expected);
      if (same.length !== 1) continue;
      proposal.status = 'found';
      proposal.options = same;
      proposal.why = null;
      break;
    }
  }
}

/** Proposals for every moved track with a versions folder (and every track in `also`), sorted by title. */
export function findMovedFolders(tracks: readonly TrackFileRefs[], lookup: FileLookup, also: ReadonlySet<string> = new Set()): MoveProposal[] {
  const moved = tracks.filter((track) => track.folderPath && (track.filesState === 'moved' || also.has(track.id)));
  const answers = projectSearches(moved, lookup);
  const proposals: MoveProposal[] = [];
  for (const track of moved) {
    const from = normalizePath(track.folderPath!);
    const answer = answers.get(track.id)!;
    const versions = versionsOf(sizedFiles(track)).filter((file) => isPathWithin(file.path, from));
    const inPlace = versions.length > 0 && versions.every((file) => foundAt(lookup, file.path, file.size));
    let matched = inPlace ? matchInPlace(track, from, lookup, answer) : matchVersions(track, from, lookup, answer);
    if (matched.status === 'found' && !matched.options[0].projectFound && answer.state === 'several') {
      const folder = matched.options[0].to;
      matched = {
        status: 'check',
        options: answer.candidates.map((candidate) => moveOption(track, from, normalizePath(folder), lookup, answer, candidate)),
        pick: 'project',
        why: 'places',
        zips: null,
      };
    }
    matched = withArchives(track, matched, answer, lookup, tracks);
    proposals.push({
      id: track.id,
      title: track.title,
      from: track.folderPath!,
      ...matched,
      project: answer,
      was: { projectFile: track.projectFile, stemsFolder: track.stemsFolder },
      here: hereOf(track, lookup),
    });
  }
  settleByPrefixMoves(proposals);
  return proposals.sort((a, b) => a.title.localeCompare(b.title));
}

/** The proposals by status. */
export function splitMoveProposals(proposals: readonly MoveProposal[]): Record<MoveStatus, MoveProposal[]> {
  const groups: Record<MoveStatus, MoveProposal[]> = { found: [], check: [], none: [] };
  for (const proposal of proposals) groups[proposal.status].push(proposal);
  return groups;
}

export interface PlaceMove {
  id: string;
  from: string;
  to: string;
}

/** Gone music folders that moved as a whole: most of the relinks inside each went under one new parent. */
export function inferPlaceMoves(gone: ReadonlyArray<{ id: string; path: string }>, relinks: ReadonlyArray<{ from: string; to: string }>): PlaceMove[] {
  const moves: PlaceMove[] = [];
  for (const folder of gone) {
    const path = normalizePath(folder.path);
    const inside = relinks.filter((relink) => {
      const from = normalizePath(relink.from);
      return from !== path && isPathWithin(from, path);
    });
    const parents = new Map<string, number>();
    for (const relink of inside) {
      const below = normalizePath(relink.from).slice(path.length);
      const to = normalizePath(relink.to);
      if (!to.endsWith(below)) continue;
      const parent = to.slice(0, to.length - below.length);
      if (parent === '' || parent === path) continue;
      parents.set(parent, (parents.get(parent) ?? 0) + 1);
    }
    const best = [...parents].sort((a, b) => b[1] - a[1])[0];
    if (best && best[1] * 2 > inside.length) moves.push({ id: folder.id, from: folder.path, to: best[0] });
  }
  return moves;
}
