// Project files of music software and archives, by extension.
export const projectFileExtensions = [
  'als', 'flp', 'logicx', 'cpr', 'npr', 'rpp', 'ptx', 'song', 'bwproject', 'reason', 'aup3', 'ardour', 'dawproject',
] as const;

const APP_NAMES: Readonly<Record<string, string>> = {
  als: 'Ableton Live',
  flp: 'FL Studio',
  logicx: 'Logic Pro',
  cpr: 'Cubase',
  npr: 'Nuendo',
  rpp: 'Reaper',
  ptx: 'Pro Tools',
  song: 'Studio One',
  bwproject: 'Bitwig Studio',
  reason: 'Reason',
  aup3: 'Audacity',
  ardour: 'Ardour',
  dawproject: 'DAW project',
};

/** The program a project file belongs to, by its last extension; "Project" when unknown. */
export function projectAppName(path: string): string {
  const extension = /\.([^./\\]+)$/.exec(path)?.[1].toLowerCase() ?? '';
  return APP_NAMES[extension] ?? 'Project';
}

export const archivePattern = /\.(?:zip|rar|7z)$/i;
