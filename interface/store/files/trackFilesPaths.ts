// Path tests the track-file writes share. Paths may use / or \ as separators.

/** NFC, with every \ turned into /. */
export function normalizePath(path: string): string {
  return path.normalize('NFC').replace(/\\/g, '/');
}

function endsWithSeparator(path: string): boolean {
  return path.endsWith('/') || path.endsWith('\\');
}

function withinAsWritten(path: string, folder: string): boolean {
  if (folder === '') return false;
  if (path === folder) return true;
  if (endsWithSeparator(folder)) return path.startsWith(folder);
  return path.startsWith(`${folder}/`) || path.startsWith(`${folder}\\`);
}

/** The path equals the folder or lies below it ("/a/bc" is not within "/a/b"). */
export function isPathWithin(path: string, folder: string): boolean {
  return withinAsWritten(path, folder) || withinAsWritten(normalizePath(path), normalizePath(folder));
}

function withoutTrailingSlashes(path: string): string {
  return path.replace(/\/+$/, '');
}

/**
 * The part of the path after the root ("/a/b/c.wav" under "/a/b" is "/c.wav"),
 * tolerant of separators and normalisation; a root ending in a separator also
 * drops the separator after it.
 */
export function relativeToRoot(path: string, root: string): string {
  if (path.startsWith(root)) return path.slice(root.length);
  const wanted = withoutTrailingSlashes(normalizePath(root));
  for (let cut = 0; cut <= path.length; cut += 1) {
    if (cut < path.length && path[cut] !== '/' && path[cut] !== '\\') continue;
    if (withoutTrailingSlashes(normalizePath(path.slice(0, cut))) !== wanted) continue;
    const rest = path.slice(cut);
    return endsWithSeparator(root) ? rest.replace(/^[\\/]/, '') : rest;
  }
  return path.slice(root.length);
}

/** The new folder followed by the path's place below the old one. */
export function movedPath(path: string, oldFolder: string, newFolder: string): string {
  const rest = relativeToRoot(path, oldFolder);
  if (rest === '') return newFolder;
  const head = endsWithSeparator(newFolder) ? newFolder.slice(0, -1) : newFolder;
  return /^[\\/]/.test(rest) ? head + rest : `${head}/${rest}`;
}

/** The text after the last / or \. */
export function baseName(path: string): string {
  return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

/** The base name without its last extension. */
export function fileStem(path: string): string {
  const name = baseName(path);
  const dot = name.lastIndexOf('.');
  return dot === -1 ? name : name.slice(0, dot);
}

/** The items whose path is not among `known`, each path once (the first stays). */
export function newPaths<T extends { path: string }>(items: readonly T[], known: Iterable<string | null> = []): T[] {
  const seen = new Set(known);
  return items.filter((item) => {
    if (seen.has(item.path)) return false;
    seen.add(item.path);
    return true;
  });
}
