// Removable drives and where they are mounted: "/media/USER/NAME" (udisks),
// "/run/media/USER/NAME" (udisks on some systems) and "/mnt/NAME" (by hand),
// and NAME under any further folder the host names for drives.
const MOUNT_ROOT = /^(\/media\/[^/]+\/([^/]+)|\/run\/media\/[^/]+\/([^/]+)|\/mnt\/([^/]+))(?:\/|$)/;

let moreParents: readonly string[] = [];

/** Folders beyond the three whose entries are drive mount points, as the host names them at start. */
export function setDriveParents(parents: readonly string[]): void {
  moreParents = parents.map((parent) => parent.replace(/\/+$/, '')).filter((parent) => parent.startsWith('/'));
}

function driveOf(path: string): { root: string; name: string } | null {
  const match = MOUNT_ROOT.exec(path);
  if (match) return { root: match[1], name: match[2] ?? match[3] ?? match[4] };
  for (const parent of moreParents) {
    if (!path.startsWith(`${parent}/`)) continue;
    const name = path.slice(parent.length + 1).split('/')[0];
    if (name !== '') return { root: `${parent}/${name}`, name };
  }
  return null;
}

/** The folder a drive is mounted at, for a path on it; null for a path on the system disk. */
export function mountRootOfPath(path: string): string | null {
  return driveOf(path)?.root ?? null;
}

/** The drive's name, for a path on it; null for a path on the system disk. */
export function driveNameOf(path: string): string | null {
  return driveOf(path)?.name ?? null;
}
