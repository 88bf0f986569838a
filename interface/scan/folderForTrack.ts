// One folder chosen for one track: which of its findings is the track's, and
// what to ask when that is not plain.
import { findingCarriesLongerName, linkNameKeys } from './matchTracks';
import { isDateNamedProject } from './folderWords';
import type { LinkTrack, SizeLookup } from './linkRecords';
import { baseName, isPathWithin, parentDir } from './paths';
import type { FileEntry, FolderScan, FoundFiles, TrackFinding } from './records';
import { compactKey, nameKey } from './words';

const GENERIC_TITLE = /^(?:\d+|(?:beat|untitled|idea|song|demo|sketch|track|jam|new song|loop idea|project|session)(?: \d+)?)$/;

/** A title that names no track: a number, or a word such as "Untitled" or "Demo" and maybe a number. */
export function isGenericTitle(title: string): boolean {
  return GENERIC_TITLE.test(nameKey(title));
}

/** The findings named for the track: by a name key, by one without spaces, or by a longer name its files carry. */
function findingsNamedFor(scan: FolderScan, track: Pick<LinkTrack, 'names'>): TrackFinding[] {
  const keys = linkNameKeys(track);
  const compact = new Set(keys.map((key) => key.replace(/ /g, '')));
  return scan.findings.filter((finding) => {
    const key = nameKey(finding.title);
    return keys.includes(key) || compact.has(compactKey(finding.title)) || findingCarriesLongerName(finding, keys);
  });
}

/** The track's finding in the folder's scan, or whether to ask. */
export function decideFolderForTrack(scan: FolderScan, track: Pick<LinkTrack, 'names'>): { finding: TrackFinding | null; ask: boolean } {
  const named = findingsNamedFor(scan, track);
  if (named.length === 1) return { finding: named[0], ask: false };
  if (named.length > 1) return { finding: null, ask: true };
  if (scan.findings.length === 1) return isGenericTitle(scan.findings[0].title) ? { finding: scan.findings[0], ask: false } : { finding: null, ask: true };
  return { finding: null, ask: scan.findings.length > 1 };
}

export type FolderAsk =
  | { kind: 'unnamed'; files: FileEntry[] }
  | { kind: 'several'; folder: string; options: TrackFinding[]; others: { finding: TrackFinding; title: string }[] }
  | { kind: 'renamed'; folder: string; finding: TrackFinding }
  | { kind: 'taken'; folder: string; title: string };

function stemsOnly(track: LinkTrack, group: { dir: string; files: string[] }, sizeOf: SizeLookup): TrackFinding {
  const files: FoundFiles = {
    versionsFolder: null,
    versions: [],
    stemsFolder: group.dir,
    stems: group.files.map((path) => ({ path, size: sizeOf(path) })),
    projectFile: null,
    projectFolder: null,
    masters: [],
    sure: true,
  };
  return { id: `stems:${group.dir}`, title: track.title, from: 'renders', files, unnamed: [], duplicates: [], draft: false };
}

/** What the folder gives the track: a link, and the questions to ask the user. */
export function matchFolderToTrack(
  scan: FolderScan,
  track: LinkTrack,
  folderPath: string,
  sizeOf: SizeLookup,
  otherTracks: readonly LinkTrack[],
): { link: TrackFinding | null; asks: FolderAsk[] } {
  const decided = decideFolderForTrack(scan, track);
  if (decided.finding) {
    let link = decided.finding;
    if (link.files.projectFile === null) {
      const dated = scan.findings.find((other) => other !== link && other.files.projectFile !== null && other.files.versions.length === 0 && isDateNamedProject(other.title));
      if (dated) {
        const project = dated.files.projectFile!;
        link = { ...link, files: { ...link.files, projectFile: project, projectFolder: dated.files.projectFolder ?? parentDir(project) } };
      }
    }
    const asks: FolderAsk[] = link.unnamed.length > 0 ? [{ kind: 'unnamed', files: link.unnamed.map((path) => ({ path, size: sizeOf(path) })) }] : [];
    return { link, asks };
  }
  if (scan.findings.length === 0 && scan.stray.length > 0) {
    const keys = linkNameKeys(track);
    const named = scan.stray.find((group) => {
      for (let folder = parentDir(group.dir); isPathWithin(folder, folderPath) || isPathWithin(folderPath, folder); folder = parentDir(folder)) {
        if (keys.includes(nameKey(baseName(folder)))) return true;
        if (folder === parentDir(folder)) break;
      }
      return false;
    });
    const group = named ?? (scan.stray.length === 1 ? scan.stray[0] : null);
    if (group) return { link: stemsOnly(track, group, sizeOf), asks: [] };
  }
  if (!decided.ask) return { link: null, asks: [] };
  const nonDrafts = scan.findings.filter((finding) => !finding.draft);
  const candidates = nonDrafts.length > 0 ? nonDrafts : scan.findings;
  const byKey = new Map<string, LinkTrack>();
  for (const other of otherTracks) if (other.id !== track.id) for (const key of linkNameKeys(other)) if (!byKey.has(key)) byKey.set(key, other);
  const others: { finding: TrackFinding; title: string }[] = [];
  const free: TrackFinding[] = [];
  for (const finding of candidates) {
    const owner = byKey.get(nameKey(finding.title));
    if (owner) others.push({ finding, title: owner.title });
    else free.push(finding);
  }
  if (free.length > 1 || (free.length === 1 && others.length > 0)) return { link: null, asks: [{ kind: 'several', folder: folderPath, options: free, others }] };
  if (free.length === 1) return { link: null, asks: [{ kind: 'renamed', folder: folderPath, finding: free[0] }] };
  if (others.length > 0) return { link: null, asks: [{ kind: 'taken', folder: folderPath, title: others[0].title }] };
  return { link: null, asks: [] };
}
