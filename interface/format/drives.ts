// Removable drives and where they are mounted: "/media/USER/NAME" (udisks),
// "/run/media/USER/NAME" (udisks on some systems) and "/mnt/NAME" (by hand).
const MOUNT_ROOT = /^(\/media\/[^/]+\/([^/]+)|\/run\/media\/[^/]+\/([^/]+)|\/mnt\/([^/]+))(?:\/|$)/;

/** The folder a drive is mounted at, for a path on it; null for a path on the system disk. */
export function mountRootOfPath(path: string): string | null {
  return MOUNT_ROOT.exec(path)?.[1] ?? null;
}

/** The drive's name, for a path on it; null for a path on the system disk. */
export function driveNameOf(path: string): string | null {
  const match = MOUNT_ROOT.exec(path);
  return match ? (match[2] ?? match[3] ?? match[4]) : null;
}
