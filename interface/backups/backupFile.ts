// The file dialog for a catalogue copy the user keeps somewhere of their own.
import { translate } from '../i18n/translate';
import { chooseOpenPath, type FileFilter } from '../shell/fileDialogs';

export function catalogFileFilter(): FileFilter {
  return { name: translate('quillmar catalog'), extensions: ['db'] };
}

/** The copy file the user picks, or null when cancelled; rejects with the host's text when no dialog opens. */
export function chooseBackupFile(): Promise<string | null> {
  return chooseOpenPath({ title: translate('Open a backup of the catalog'), filters: [catalogFileFilter()] });
}
