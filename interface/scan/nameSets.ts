// A track's names prepared once for the name tests, with the caches of what
// was found for each file name against them.
import { BoundedCache } from './boundedCache';
import { fallbackNameSpan, findNameSpan, type NameSpan } from './nameSpan';
import { fileNameKey } from './titles';
import { tokenizeWords, type TokenList } from './words';

export interface NameSet {
  names: readonly string[];
  /** Each name's `fileNameKey` as words. */
  words: readonly (readonly string[])[];
  spans: BoundedCache<string, FoundSpan | null>;
  versionKeys: BoundedCache<string, VersionKey | null>;
  labels: BoundedCache<string, string>;
}

/** What tells renders of the same cut apart: the words beside the name, the mix stage, no technical marks. */
export interface VersionKey {
  key: string;
  /** 2 mastered, a mix number over 1000, else 1. */
  stage: number;
  clean: boolean;
}

export interface FoundSpan {
  tokens: TokenList;
  span: NameSpan;
  /** Found from one of the names, not from the file's own title. */
  known: boolean;
}

const PER_NAME_SET_BOUND = 50_000;
const nameSets = new BoundedCache<string, NameSet>(2_000);
// Track records keep their list of names, so the same list finds its set without joining the names again.
const byList = new WeakMap<readonly string[], NameSet>();

/** The prepared set of these names (one per distinct list of names). */
export function nameSetOf(names: readonly string[]): NameSet {
  const known = byList.get(names);
  if (known && sameNames(known.names, names)) return known;
  const set = joinedNameSet(names);
  byList.set(names, set);
  return set;
}

// Asked several times per file: a plain loop, no closure per call.
function sameNames(a: readonly string[], b: readonly string[]): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i += 1) if (a[i] !== b[i]) return false;
  return true;
}

function joinedNameSet(names: readonly string[]): NameSet {
  return nameSets.remember(names.join('\u0000'), () => ({
    names: [...names],
    words: names.map((name) => fileNameKey(name).split(' ').filter((word) => word !== '')),
    spans: new BoundedCache(PER_NAME_SET_BOUND),
    versionKeys: new BoundedCache(PER_NAME_SET_BOUND),
    labels: new BoundedCache(PER_NAME_SET_BOUND),
  }));
}

function ownSpan(tokens: TokenList, fileName: string): FoundSpan | null {
  const own = fallbackNameSpan(tokens, fileName);
  return own ? { tokens, span: own, known: false } : null;
}

function knownOrOwnSpan(stem: string, set: NameSet): FoundSpan | null {
  const tokens = tokenizeWords(stem);
  const known = findNameSpan(tokens, set.words);
  return known ? { tokens, span: known, known: true } : ownSpan(tokens, stem);
}

/** Where one of the names stands in the stem, else where the file's own title does. */
export function spanInName(set: NameSet, stem: string, fileName: string = stem): FoundSpan | null {
  const found = set.spans.remember(stem, knownOrOwnSpan, set);
  // A known name does not depend on the file name; only the file's own title does.
  if (fileName === stem || found?.known) return found;
  return set.spans.remember(`${stem}\u0000${fileName}`, () => ownSpan(tokenizeWords(stem), fileName));
}

export interface NamedTrack {
  names: readonly string[];
  /** A title found in folders rather than a catalogue track. */
  working?: boolean;
}

const trackKeys = new WeakMap<NamedTrack, { joined: string; keys: string[] }>();

/** The distinct keys a track is looked for by: of 4 characters or more, or 3 or more digits for a found title. */
export function trackNameKeys(track: NamedTrack): string[] {
  const joined = track.names.join('\u0000');
  const known = trackKeys.get(track);
  if (known && known.joined === joined) return known.keys;
  const keys = [...new Set(track.names.map(fileNameKey))].filter(
    (key) => key.length >= 4 || (track.working === true && /^\d{3,}$/.test(key)),
  );
  trackKeys.set(track, { joined, keys });
  return keys;
}
