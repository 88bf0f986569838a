// Place indexes written as the host answers them, for tests: the same file
// kinds and folder rules, so a fixture is what walking its tree would give.
import type { IndexedFileOut, PlaceIndexOut } from '../records';

const AUDIO = /\.(?:mp3|wav|flac|aiff|aif|m4a|ogg)$/i;
const ARCHIVE = /\.(?:zip|rar|7z)$/i;
const PROJECT = /\.(?:als|flp|cpr|npr|rpp|ptx|logicx|reason|ardour|song|aup3|bwproject|dawproject)$/i;
const NEVER_ENTERED = new Set(['backup', 'samples', 'presets', 'user library', 'ableton project info']);
const HELD_BACK = new Set(['audio', 'recorded', 'audio files', 'freeze files', 'processed files', 'consolidated files', 'edits', 'imported']);

export const FIXTURE_MTIME = 1_700_000_000;

/** The byte size a fixture gives the file at this relative path. */
export const fixtureSize = (relative: string) => 1000 + relative.length;

const byPath = (a: { path: string }, b: { path: string }) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0);

/** The path up to its first component that is a project (a package folder such as Song.logicx counts). */
function projectMarkerOf(relative: string): string {
  const parts = relative.split('/');
  const at = parts.findIndex((part) => PROJECT.test(part));
  return at === -1 ? relative : parts.slice(0, at + 1).join('/');
}

/** Whether walking the tree of these relative paths reaches the one at `relative`. */
function isReached(relative: string, all: readonly string[]): boolean {
  const parts = relative.split('/');
  if (parts.some((part) => part.startsWith('.'))) return false;
  for (let depth = 0; depth < parts.length - 1; depth += 1) {
    const name = parts[depth].toLowerCase();
    if (NEVER_ENTERED.has(name)) return false;
    const parent = parts.slice(0, depth).join('/');
    const holdsProject = all.some((other) => {
      const marker = projectMarkerOf(other);
      return PROJECT.test(marker) && marker.split('/').length === depth + 1 && marker.startsWith(parent === '' ? '' : `${parent}/`);
    });
    if (HELD_BACK.has(name) && holdsProject) return false;
    if (PROJECT.test(parts[depth])) return false;
  }
  return true;
}

/** An index of the root holding the files given by paths relative to it (projects and archives by their ending). */
export function placeIndex(root: string, relativePaths: readonly string[], mtimes: Readonly<Record<string, number>> = {}): PlaceIndexOut {
  const reached = relativePaths.filter((path) => isReached(path, relativePaths));
  const file = (relative: string): IndexedFileOut => ({ path: `${root}/${relative}`, size: fixtureSize(relative), mtime: mtimes[relative] ?? FIXTURE_MTIME });
  return {
    root,
    audio: reached.filter((path) => AUDIO.test(path)).map(file).sort(byPath),
    projects: [...new Set(relativePaths.filter((path) => isReached(projectMarkerOf(path), relativePaths)).map(projectMarkerOf).filter((path) => PROJECT.test(path)))]
      .map((path) => `${root}/${path}`)
      .sort(),
    archives: reached.filter((path) => ARCHIVE.test(path)).map(file).sort(byPath),
  };
}
