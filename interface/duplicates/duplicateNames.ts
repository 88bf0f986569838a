// Names shared by two or more catalogue tracks (titles, names on platforms,
// past titles), and which of those groups the user has chosen to keep.
import type { NameEntry } from '../store/catalog/catalogTypes';

export interface DuplicateGroup {
  /** The shared name, lower-cased. */
  key: string;
  /** The best spelling: from a title before a name on a platform before a past title. */
  name: string;
  /** The tracks having it, in entry order. */
  ids: string[];
}

/** Group key → the group's track ids, sorted, as the user kept them. */
export type KeptDuplicates = Readonly<Record<string, readonly string[]>>;

function lookupForm(name: string): string {
  return name.trim().toLowerCase();
}

const isCatalogStage = (entry: NameEntry) => (entry.stage ?? 'catalog') === 'catalog';

/** Only the catalogue-stage entries; a missing stage counts as catalogue. */
export function catalogStageOnly(entries: readonly NameEntry[]): NameEntry[] {
  return entries.filter(isCatalogStage);
}

/** Without in-progress entries when the flag is set. */
export function withoutInProgress(entries: readonly NameEntry[], flag: boolean): NameEntry[] {
  return flag ? catalogStageOnly(entries) : [...entries];
}

/** The track's names in the order title, names on platforms, past titles; spelled as the track has them. */
function spelledNames(entry: NameEntry): Array<{ name: string; source: 'title' | 'alias' | 'past' }> {
  return [
    { name: entry.title, source: 'title' as const },
    ...Object.values(entry.aliases).map((name) => ({ name, source: 'alias' as const })),
    ...entry.pastNames.map((name) => ({ name, source: 'past' as const })),
  ].filter((named) => typeof named.name === 'string' && named.name.trim() !== '');
}

/** A track's names trimmed and lower-cased, blanks dropped. */
export function namesOfTrack(entry: NameEntry): Set<string> {
  return new Set(spelledNames(entry).map((named) => lookupForm(named.name)));
}

/** Lower-cased name → the ids of the tracks having it, in entry order. */
export function nameIndex(entries: readonly NameEntry[]): Map<string, string[]> {
  const index = new Map<string, string[]>();
  for (const entry of entries) {
    for (const name of namesOfTrack(entry)) {
      const ids = index.get(name);
      if (ids) ids.push(entry.id);
      else index.set(name, [entry.id]);
    }
  }
  return index;
}

const SOURCE_RANK = { title: 0, alias: 1, past: 2 } as const;
const byName = new Intl.Collator(undefined, { sensitivity: 'base' });

/** Every name two or more catalogue-stage tracks share, sorted by name (case and accents ignored). */
export function duplicateNameGroups(entries: readonly NameEntry[]): DuplicateGroup[] {
  const catalogue = catalogStageOnly(entries);
  const spellings = new Map<string, { name: string; rank: number }>();
  for (const entry of catalogue) {
    for (const named of spelledNames(entry)) {
      const key = lookupForm(named.name);
      const rank = SOURCE_RANK[named.source];
      const best = spellings.get(key);
      if (!best || rank < best.rank) spellings.set(key, { name: named.name.trim(), rank });
    }
  }
  const groups: DuplicateGroup[] = [];
  for (const [key, ids] of nameIndex(catalogue)) {
    if (ids.length >= 2) groups.push({ key, name: spellings.get(key)!.name, ids });
  }
  return groups.sort((a, b) => byName.compare(a.name, b.name));
}

export function groupsOfTrack(groups: readonly DuplicateGroup[], trackId: string): DuplicateGroup[] {
  return groups.filter((group) => group.ids.includes(trackId));
}

/** Kept when the key's entry holds every one of the group's ids. */
export function isDuplicateGroupKept(group: Pick<DuplicateGroup, 'key' | 'ids'>, kept: KeptDuplicates): boolean {
  const entry = Object.hasOwn(kept, group.key) ? kept[group.key] : undefined;
  return entry !== undefined && group.ids.every((id) => entry.includes(id));
}

/** The group's ids its kept entry lacks; none when it has no entry. */
export function newIdsInGroup(group: DuplicateGroup, kept: KeptDuplicates): string[] {
  const entry = Object.hasOwn(kept, group.key) ? kept[group.key] : undefined;
  return entry === undefined ? [] : group.ids.filter((id) => !entry.includes(id));
}

/** Kept entries of names that are still shared. */
export function keptForCurrentGroups(kept: KeptDuplicates, groups: readonly DuplicateGroup[]): Record<string, string[]> {
  const current = new Set(groups.map((group) => group.key));
  const reduced: Record<string, string[]> = {};
  for (const [key, ids] of Object.entries(kept)) if (current.has(key)) reduced[key] = [...ids];
  return reduced;
}

export function keepDuplicateGroups(kept: KeptDuplicates, keys: readonly string[], groups: readonly DuplicateGroup[]): Record<string, string[]> {
  const reduced = keptForCurrentGroups(kept, groups);
  for (const key of keys) {
    const group = groups.find((candidate) => candidate.key === key);
    if (group) reduced[key] = [...group.ids].sort();
  }
  return reduced;
}

export function unkeepDuplicateGroups(kept: KeptDuplicates, keys: readonly string[], groups: readonly DuplicateGroup[]): Record<string, string[]> {
  const reduced = keptForCurrentGroups(kept, groups);
  for (const key of keys) delete reduced[key];
  return reduced;
}

/** Ids in kept groups and in no new group. */
export function keptOnlyTrackIds(groups: readonly DuplicateGroup[], kept: KeptDuplicates): Set<string> {
  const inKept = new Set<string>();
  const inNew = new Set<string>();
  for (const group of groups) for (const id of group.ids) (isDuplicateGroupKept(group, kept) ? inKept : inNew).add(id);
  return new Set([...inKept].filter((id) => !inNew.has(id)));
}

/** Catalogue-stage tracks sharing any name with another. */
export function duplicateTrackIds(entries: readonly NameEntry[]): Set<string> {
  const ids = new Set<string>();
  for (const bearers of nameIndex(catalogStageOnly(entries)).values()) if (bearers.length >= 2) for (const id of bearers) ids.add(id);
  return ids;
}

export interface NameOfTrack {
  /** As this track spells it. */
  name: string;
  /** The other tracks' titles, else their ids. */
  otherTitles: string[];
  otherIds: string[];
  /** Only a past title of this track: neither its title nor one of its names on platforms. */
  former: boolean;
}

/** The entries' names indexed once per entries array: a card's look-ups then cost only the track's own names. */
interface NameLookup {
  byId: Map<string, NameEntry>;
  /** Lower-cased name → the ids of every entry having it, in entry order. */
  index: Map<string, string[]>;
}

// A catalogue load makes a new entries array, so an array's index never goes stale.
const lookups = new WeakMap<readonly NameEntry[], NameLookup>();

function lookupOf(entries: readonly NameEntry[]): NameLookup {
  let lookup = lookups.get(entries);
  if (!lookup) {
    lookup = { byId: new Map(entries.map((entry) => [entry.id, entry])), index: nameIndex(entries) };
    lookups.set(entries, lookup);
  }
  return lookup;
}

/** The entry of the track `id`, from the entries' index. */
export function nameEntryOf(entries: readonly NameEntry[], id: string): NameEntry | undefined {
  return lookupOf(entries).byId.get(id);
}

/**
 * Each distinct name of the track (title, names on platforms, past titles)
 * that another entry has too; `title`, when given, stands for the stored one.
 * A track in progress meets only catalogue tracks, a catalogue track everyone.
 */
export function sharedNamesOfTrack(trackId: string, entries: readonly NameEntry[], title?: string): NameOfTrack[] {
  const { byId, index } = lookupOf(entries);
  const stored = byId.get(trackId);
  if (!stored) return [];
  const entry = title === undefined ? stored : { ...stored, title };
  const meetsEveryone = isCatalogStage(entry);
  const current = new Set([entry.title, ...Object.values(entry.aliases)].map(lookupForm));
  const seen = new Set<string>();
  const found: NameOfTrack[] = [];
  for (const named of spelledNames(entry)) {
    const key = lookupForm(named.name);
    if (seen.has(key)) continue;
    seen.add(key);
    const otherIds = (index.get(key) ?? []).filter((id) => id !== trackId && (meetsEveryone || isCatalogStage(byId.get(id)!)));
    if (otherIds.length === 0) continue;
    found.push({
      name: named.name.trim(),
      otherTitles: otherIds.map((id) => byId.get(id)?.title.trim() || id),
      otherIds,
      former: !current.has(key),
    });
  }
  return found;
}

/** The duplicate groups the track is in, by key and ids as `duplicateNameGroups` has them. */
export function groupsOfTrackIn(trackId: string, entries: readonly NameEntry[]): Array<Pick<DuplicateGroup, 'key' | 'ids'>> {
  const { byId, index } = lookupOf(entries);
  const entry = byId.get(trackId);
  if (!entry || !isCatalogStage(entry)) return [];
  const groups: Array<Pick<DuplicateGroup, 'key' | 'ids'>> = [];
  for (const key of namesOfTrack(entry)) {
    const ids = (index.get(key) ?? []).filter((id) => isCatalogStage(byId.get(id)!));
    if (ids.length >= 2) groups.push({ key, ids });
  }
  return groups;
}

/** Those of the tracks about to enter the catalogue whose title another catalogue track already has as a name. */
export function titlesAlreadyInCatalog(ids: readonly string[], entries: readonly NameEntry[]): Array<{ id: string; title: string }> {
  const entering = new Set(ids);
  const taken = new Set<string>();
  for (const entry of catalogStageOnly(entries)) if (!entering.has(entry.id)) for (const name of namesOfTrack(entry)) taken.add(name);
  const byId = new Map(entries.map((entry) => [entry.id, entry]));
  const found: Array<{ id: string; title: string }> = [];
  for (const id of ids) {
    const title = byId.get(id)?.title ?? '';
    if (title.trim() !== '' && taken.has(lookupForm(title))) found.push({ id, title });
  }
  return found;
}

export function sameName(a: string, b: string): boolean {
  return lookupForm(a) === lookupForm(b);
}
