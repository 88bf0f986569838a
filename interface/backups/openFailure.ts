// Plain words for why the catalogue did not open and why a restore failed,
// read from the host's and the bridge's error texts.
import { translate } from '../i18n/translate';

function mentions(text: string, words: readonly string[]): boolean {
  const lower = text.toLowerCase();
  return words.some((word) => lower.includes(word));
}

/** The catalogue was written by a newer build: its migrations are not this build's. */
export function isNewerCatalogError(text: string): boolean {
  return mentions(text, ['previously applied', 'resolved migrations', 'checksum mismatch']);
}

export function catalogOpenCause(text: string): string {
  if (isNewerCatalogError(text)) return translate('This catalog was made by a newer version of quillmar.');
  if (mentions(text, ['unable to open', 'permission', 'denied', 'not permitted'])) return translate('quillmar couldn’t read the catalog file.');
  if (mentions(text, ['not a database', 'file is not', 'malformed', 'corrupt', 'not a quillmar'])) {
    return translate('The file couldn’t be read as a catalog.');
  }
  return translate('The catalog file couldn’t be opened.');
}

export function restoreFailureText(error: string): string {
  if (mentions(error, ['permission denied', 'not permitted'])) {
    return translate('Couldn’t restore — quillmar can’t change the catalog file. Restart your computer, then open quillmar again.');
  }
  if (mentions(error, ['no such file', 'not found', 'cannot find', 'isn’t there', "isn't there"])) {
    return translate('Couldn’t restore — that copy isn’t there any more. Try another copy below.');
  }
  if (mentions(error, ['not a database', 'file is not', 'not a quillmar', 'only part of', 'isn’t a quillmar'])) {
    return translate('Couldn’t restore — that file isn’t a usable catalog copy. Try another copy below.');
  }
  return translate('Couldn’t restore that copy. Try another copy below, or restart your computer. ({raw})', { raw: error });
}

export interface OpenFailureFacts {
  error: string;
  /** The catalogue's folder, or null when unknown. */
  dataFolder: string | null;
  /** How many intact copies there are, or null when they could not be listed. */
  copies: number | null;
  /** The breadcrumbs of this launch, "" for none. */
  recent: string;
}

/** The catalogue part of the diagnostics report sent from the failure screen. */
export function openFailureLines(facts: OpenFailureFacts): string {
  return [
    'problem: the catalog file wouldn’t open',
    `error: ${facts.error}`,
    `data folder: ${facts.dataFolder ?? 'unknown'}`,
    `backups available: ${facts.copies ?? 'unknown'}`,
    `recent: ${facts.recent || 'nothing noted this launch'}`,
  ].join('\n');
}

/** The report built here when the diagnostics command is not there to build it. */
export function localDiagnostics(lines: string, when: Date, version: string | null, system: string): string {
  return ['quillmar — diagnostics', `when: ${when.toISOString()}`, lines, `app version: ${version ?? 'unknown'}`, `system: ${system}`].join('\n');
}

/** The catalogue's folder: its path up to the last "/". */
export function dataFolderOf(catalogPath: string): string {
  const slash = catalogPath.lastIndexOf('/');
  return slash < 0 ? catalogPath : catalogPath.slice(0, slash);
}
