// Paths shortened for narrow places.

/** The path whole when short enough, else its first two and last two segments around "/…/". */
export function shortenPath(path: string, limit = 46): string {
  if (path.length <= limit) return path;
  const segments = path.split('/');
  // With nothing between the first two and the last two, shortening would only repeat them.
  if (segments.length <= 4) return path;
  return `${segments.slice(0, 2).join('/')}/…/${segments.slice(-2).join('/')}`;
}

/** The last non-empty segment, else the path itself. */
export function lastSegment(path: string): string {
  const segments = path.split('/').filter((segment) => segment !== '');
  return segments[segments.length - 1] ?? path;
}
