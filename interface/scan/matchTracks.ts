// Which findings are which catalogue tracks, by name: exact keys first, then
// keys without spaces, then longer names carried by the files, then loose
// variants of the titles (which always ask).
import type { LinkTrack } from './linkRecords';
import { carriesName } from './nameSpan';
import { fileStem } from './paths';
import type { TrackFinding } from './records';
import { compactKey, containsWords, nameKey } from './words';

export interface TrackMatch {
  track: LinkTrack;
  /** The track's own finding, when there is no doubt. */
  finding: TrackFinding | null;
  /** Every finding found for it. */
  options: TrackFinding[];
  loose: boolean;
}

export interface TrackMatches {
  results: TrackMatch[];
  /** Findings no track took that are not only a project. */
  fresh: TrackFinding[];
  /** Findings some track took. */
  taken: Set<string>;
}

/** The distinct non-empty name keys of the track's names. */
export function linkNameKeys(track: Pick<LinkTrack, 'names'>): string[] {
  return [...new Set(track.names.map(nameKey))].filter((key) => key !== '');
}

const wordCount = (key: string) => (key === '' ? 0 : key.split(' ').length);

/** The finding's project or version stems carry one of the keys that has more words than its title. */
export function findingCarriesLongerName(finding: TrackFinding, keys: readonly string[]): boolean {
  const titleWords = wordCount(nameKey(finding.title));
  const longer = keys.filter((key) => wordCount(key) > titleWords);
  if (longer.length === 0) return false;
  const stems = finding.files.versions.map((file) => fileStem(file.path));
  if (finding.files.projectFile !== null) stems.push(fileStem(finding.files.projectFile));
  return stems.some((stem) => longer.some((key) => carriesName(stem, key)));
}

/** The title without its trailing bracketed groups and, past a spaced dash, what follows it; as keys, the title's own left out. */
export function looseVariants(title: string): string[] {
  const own = nameKey(title);
  const variants = new Set<string>();
  variants.add(nameKey(title.replace(/(?:\s*[([{][^()[\]{}]*[)\]}])+\s*$/u, '')));
  const dash = /\s[-–]\s/u.exec(title);
  if (dash) variants.add(nameKey(title.slice(dash.index + dash[0].length)));
  return [...variants].filter((key) => key !== '' && key !== own);
}

function pushTo(map: Map<string, TrackFinding[]>, key: string, finding: TrackFinding): void {
  const list = map.get(key);
  if (list) list.push(finding);
  else map.set(key, [finding]);
}

/** Pairs the findings with the tracks, in the tracks' order. */
export function matchTracksToFindings(findings: readonly TrackFinding[], tracks: readonly LinkTrack[]): TrackMatches {
  const byKey = new Map<string, TrackFinding[]>();
  const byCompact = new Map<string, TrackFinding[]>();
  for (const finding of findings) {
    pushTo(byKey, nameKey(finding.title), finding);
    pushTo(byCompact, compactKey(finding.title), finding);
  }
  const loose = findings.map((finding) => ({ finding, variants: looseVariants(finding.title) })).filter((entry) => entry.variants.length > 0);
  const holders = new Map<string, number>();
  const keysOf = new Map<string, string[]>();
  for (const track of tracks) {
    const keys = linkNameKeys(track);
    keysOf.set(track.id, keys);
    for (const key of keys) holders.set(key, (holders.get(key) ?? 0) + 1);
  }

  const taken = new Set<string>();
  const results: TrackMatch[] = [];
  for (const track of tracks) {
    const keys = keysOf.get(track.id)!;
    let found = keys.flatMap((key) => byKey.get(key) ?? []);
    if (found.length === 0) found = keys.flatMap((key) => byCompact.get(key.replace(/ /g, '')) ?? []);
    if (found.length === 0) found = findings.filter((finding) => findingCarriesLongerName(finding, keys));
    let byLoose = false;
    if (found.length === 0) {
      found = loose
        .filter((entry) => !taken.has(entry.finding.id) && entry.variants.some((variant) => keys.some((key) => containsWords(variant, key))))
        .map((entry) => entry.finding);
      byLoose = found.length > 0;
    }
    const options = [...new Set(found)];
    for (const finding of options) taken.add(finding.id);
    const shared = keys.some((key) => (holders.get(key) ?? 0) > 1);
    const own = options.length === 1 && !shared && !byLoose ? options[0] : null;
    results.push({ track, finding: own, options, loose: byLoose });
  }
  const fresh = findings.filter((finding) => !taken.has(finding.id) && !finding.draft);
  return { results, fresh, taken };
}
