// The move prompt's own reading of versions.

/** The prompt's test of an installed copy: three groups of digits each, the installed one higher. */
export function isInstalledNewer(installed: string | null, running: string | null): boolean {
  const groups = (text: string | null) => {
    const trimmed = text?.trim() ?? '';
    return /^\d+\.\d+\.\d+$/.test(trimmed) ? trimmed.split('.').map(BigInt) : null;
  };
  const a = groups(installed);
  const b = groups(running);
  if (!a || !b) return false;
  for (let i = 0; i < 3; i += 1) {
    if (a[i] !== b[i]) return a[i] > b[i];
  }
  return false;
}
