// What each row of the relink review says about a track's project,
// versions and stems, and the hint over the tracks that were not found.
import { translate, translatePlural } from '../../i18n';
import { foundInPlacesText } from '../../kit/movedFolderReview';
import { baseName, parentDir } from '../../scan/paths';
import type { MoveProposal } from './findMovedFolders';
import type { MoveOption } from './moveOption';

/** A role line: found (with a path to show as a trail), or a plain text. */
export type RoleLine =
  | { kind: 'found'; path: string; was: string | null; count: number | null }
  | { kind: 'text'; text: string; hint?: string };

export function projectLine(proposal: MoveProposal, option: MoveOption | null): RoleLine {
  const found = option ? option.projectFound && option.projectFile !== null : proposal.project.state === 'found';
  const file = option?.projectFile ?? proposal.project.file;
  if (found && file) {
    const folder = parentDir(file);
    const was = proposal.was.projectFile ? parentDir(proposal.was.projectFile) : null;
    return { kind: 'found', path: folder, was: was !== folder ? was : null, count: null };
  }
  if (proposal.zips?.project) return { kind: 'text', text: translate('In {name}', { name: baseName(proposal.zips.project) }) };
  if (proposal.project.state === 'several') {
    return { kind: 'text', text: foundInPlacesText(proposal.project.candidates.length), hint: proposal.project.candidates.join('\n') };
  }
  if (!option && proposal.here.project === true) return { kind: 'text', text: translate('In place') };
  // A track that never had a project lost none.
  if (proposal.here.project === null) return { kind: 'text', text: translate('None') };
  return { kind: 'text', text: translate('Not found') };
}

export function versionsLine(proposal: MoveProposal, option: MoveOption | null): RoleLine {
  if (option?.zipOnly) {
    const count = option.add.filter((file) => file.kind === 'master').length;
    return { kind: 'text', text: translate('Only zip archives ({n})', { n: count }), hint: translate('in {name}', { name: baseName(option.to) }) };
  }
  if (option) return { kind: 'found', path: option.to, was: option.from !== option.to ? option.from : null, count: option.versions };
  if (proposal.here.versions === true) return { kind: 'text', text: translate('In place') };
  return { kind: 'text', text: translate('Nothing found on your drives.'), hint: translate('Was: {path}', { path: proposal.from }) };
}

export function stemsLine(proposal: MoveProposal, option: MoveOption | null): RoleLine {
  if (option?.stemsFound && option.stemsFolder) {
    return { kind: 'found', path: option.stemsFolder, was: proposal.was.stemsFolder !== option.stemsFolder ? proposal.was.stemsFolder : null, count: option.stems };
  }
  if (proposal.zips?.stems) return { kind: 'text', text: translate('In {name}', { name: baseName(proposal.zips.stems) }) };
  if (proposal.here.stems === null) return { kind: 'text', text: translate('None') };
  if (!option && proposal.here.stems) return { kind: 'text', text: translate('In place') };
  return { kind: 'text', text: translate('Not found') };
}

/** The hint over the Not found group. */
export function notFoundHint(rows: readonly MoveProposal[]): string {
  const one = rows.length === 1;
  const projectMissing = rows.some((row) => row.here.project === false && row.project.state !== 'found');
  const versionsMissing = rows.some((row) => row.here.versions !== true);
  const stemsMissing = rows.some((row) => row.here.stems === false);
  const allKnown = rows.every((row) => row.here.versions !== null);
  if (allKnown && !versionsMissing) {
    if (projectMissing && stemsMissing) return one ? translate('Its project and stems are not on your drives.') : translate('Their projects and stems are not on your drives.');
    if (projectMissing) return one ? translate('Its project is not on your drives.') : translate('Their projects are not on your drives.');
    if (stemsMissing) return translatePlural(rows.length, 'Its stems are not on your drives.', 'Their stems are not on your drives.');
    return translatePlural(rows.length, 'Its files are not on your drives.', 'Their files are not on your drives.');
  }
  const projectsFound = rows.filter((row) => row.project.state === 'found').length;
  if (rows.length > 0 && projectsFound === rows.length) return translate('Their projects are here. Their versions are not on your drives as audio.');
  if (projectsFound > 0) return translate('Some of their projects are here. Their versions are not on your drives as audio.');
  return translate('Their projects and versions are not on your drives.');
}
