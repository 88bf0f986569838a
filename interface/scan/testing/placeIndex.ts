// Place indexes written as the host answers them, for tests.
import type { IndexedFileOut, PlaceIndexOut } from '../records';

const byPath = (a: { path: string }, b: { path: string }) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0);

/** An index of the root holding the files given by paths relative to it (projects and archives by their ending). */
export function placeIndex(root: string, relativePaths: readonly string[], mtimes: Readonly<Record<string, number>> = {}): PlaceIndexOut {
  const file = (relative: string): IndexedFileOut => ({ path: `${root}/${relative}`, size: 1000 + relative.length, mtime: mtimes[relative] ?? 1_700_000_000 });
  const audio = relativePaths.filter((path) => /\.(?:mp3|wav|flac|aiff|aif|m4a|ogg)$/i.test(path)).map(file).sort(byPath);
  const archives = relativePaths.filter((path) => /\.(?:zip|rar|7z)$/i.test(path)).map(file).sort(byPath);
  const projects = relativePaths
    .filter((path) => /\.(?:als|flp|cpr|npr|rpp|ptx|logicx|reason|ardour|song|aup3|bwproject|dawproject)$/i.test(path))
    .map((path) => `${root}/${path}`)
    .sort();
  return { root, audio, projects, archives };
}
