// Path functions of the folder scan and the track-file writes. Paths may use
// / or \ as separators.
import { mountRootOfPath } from '../format/drives';

/** NFC, with every \ turned into /. */
export function normalizePath(path: string): string {
  return path.normalize('NFC').replace(/\\/g, '/');
}

/** Equal as written, or equal once normalised. */
export function samePath(a: string, b: string): boolean {
  return a === b || normalizePath(a) === normalizePath(b);
}

function endsWithSeparator(path: string): boolean {
  return path.endsWith('/') || path.endsWith('\\');
}

const SLASH = 47;
const BACKSLASH = 92;

const isSeparatorCode = (code: number) => code === SLASH || code === BACKSLASH;

// Called for every file against many folders: compares in place rather than
// building "folder/" for each test.
function withinAsWritten(path: string, folder: string): boolean {
  if (folder === '') return false;
  if (path === folder) return true;
  if (!path.startsWith(folder)) return false;
  return endsWithSeparator(folder) || (path.length > folder.length && isSeparatorCode(path.charCodeAt(folder.length)));
}

/** The path equals the folder or lies below it ("/a/bc" is not within "/a/b"). */
export function isPathWithin(path: string, folder: string): boolean {
  if (withinAsWritten(path, folder)) return true;
  return mayNormalise(path) || mayNormalise(folder) ? withinAsWritten(normalizePath(path), normalizePath(folder)) : false;
}

/** Plain ASCII with forward slashes reads the same once normalised. */
function mayNormalise(path: string): boolean {
  return /[^\x00-\x5b\x5d-\x7f]/.test(path);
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

function lastSeparator(path: string): number {
  // The native searches beat a loop over the characters; this runs for every file many times.
  // A backslash counts only after the last slash, so only that tail is searched for one.
  const slash = path.lastIndexOf('/');
  return path.indexOf('\\', slash + 1) === -1 ? slash : path.lastIndexOf('\\');
}

/** The text after the last / or \. */
export function baseName(path: string): string {
  return path.slice(lastSeparator(path) + 1);
}

/** The base name without its last extension. */
export function fileStem(path: string): string {
  // One slice of the path, not the name and then its stem: this runs for every file many times.
  const start = lastSeparator(path) + 1;
  // Forward searches from the name on: a name holds few dots, and a backward search costs more.
  let dot = path.indexOf('.', start);
  for (let next = dot; next !== -1; next = path.indexOf('.', next + 1)) dot = next;
  return path.slice(start, dot === -1 ? path.length : dot);
}

/**
 * The text before the last separator. A drive root such as C:\ keeps its
 * separator when the path goes on, "/x" gives "/", and a bare name gives "".
 */
export function parentDir(path: string): string {
  const cut = lastSeparator(path);
  if (cut === -1) return '';
  if (cut === 0) return path[0];
  if (cut === 2 && /^[A-Za-z]:$/.test(path.slice(0, 2)) && cut < path.length - 1) return path.slice(0, 3);
  return path.slice(0, cut);
}

/** The folder n levels up. */
export function ancestorDir(path: string, levels: number): string {
  let folder = path;
  for (let step = 0; step < levels; step += 1) folder = parentDir(folder);
  return folder;
}

/** The non-empty parts between separators, from `from` on. */
function components(path: string, from = 0): string[] {
  const parts: string[] = [];
  let start = from;
  for (let at = from; at <= path.length; at += 1) {
    if (at < path.length && !isSeparatorCode(path.charCodeAt(at))) continue;
    if (at > start) parts.push(path.slice(start, at));
    start = at + 1;
  }
  return parts;
}

/** The number of non-empty components. */
export function pathDepth(path: string): number {
  let depth = 0;
  let inPart = false;
  for (let at = 0; at < path.length; at += 1) {
    const separator = isSeparatorCode(path.charCodeAt(at));
    if (!separator && !inPart) depth += 1;
    inPart = !separator;
  }
  return depth;
}

function startsWithComponents(parts: readonly string[], head: readonly string[]): boolean {
  return head.length <= parts.length && head.every((part, i) => part === parts[i]);
}

/**
 * The names of the folders between the root and the file (the file itself
 * left out); all the path's folders when the path does not lie in the root.
 */
export function foldersBetween(path: string, root: string): string[] {
  if (root.length > 0 && !root.endsWith('/') && path.length > root.length && path.startsWith(root) && path[root.length] === '/' && !path.includes('\\') && !root.includes('\\')) {
    const parts = components(path, root.length);
    parts.pop();
    return parts;
  }
  const parts = components(path);
  const rootParts = components(root);
  const inRoot =
    startsWithComponents(parts, rootParts) ||
    startsWithComponents(
      parts.map((part) => part.normalize('NFC')),
      rootParts.map((part) => part.normalize('NFC')),
    );
  return parts.slice(inRoot ? rootParts.length : 0, -1);
}

/**
 * The folder a rescan of the track reads: the parent of its project folder
 * (else of its versions folder) when that parent is deep enough, else the
 * folder itself. On a drive the parent counts only inside the drive root, so
 * a rescan never reads a whole drive.
 */
export function trackRootFolder(track: { projectFolder?: string | null; folderPath?: string | null }): string | null {
  const folder = track.projectFolder || track.folderPath;
  if (!folder) return null;
  const parent = parentDir(folder);
  return isDeepFolder(parent) ? parent : folder;
}

/**
 * Deep enough to stand for a track's files: at least 3 components on the
 * system disk, strictly inside the drive root on a drive.
 */
export function isDeepFolder(folder: string): boolean {
  const driveRoot = mountRootOfPath(folder);
  if (driveRoot === null) return pathDepth(folder) >= 3;
  return pathDepth(folder) > pathDepth(driveRoot) && isPathWithin(folder, driveRoot);
}

/** The longest leading folder all the paths share, by whole components; null when they share none. */
export function sharedFolder(paths: readonly string[]): string | null {
  if (paths.length === 0) return null;
  const [first, ...rest] = paths.map((path) => components(path));
  let length = first.length;
  for (const parts of rest) {
    let same = 0;
    while (same < Math.min(length, parts.length) && parts[same] === first[same]) same += 1;
    length = same;
  }
  if (length === 0) return null;
  return (/^[\\/]/.test(paths[0]) ? '/' : '') + first.slice(0, length).join('/');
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
