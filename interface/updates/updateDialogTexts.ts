// The update dialog's status and failure texts, from its state alone.
import { pageLanguage, type FormatLanguage } from '../format/formatLanguage';
import type { FailedStage } from './installFailure';
import { megabytes } from './releaseText';

/** The status line while an install runs. */
export function busyStatusText(
  done: number,
  total: number | null,
  installing: boolean,
  language: FormatLanguage = pageLanguage,
): string {
  const { translate } = language;
  if (installing) return translate('Installing… quillmar will restart by itself.');
  if (done === 0) return translate('Backing up your catalog…');
  if (total === null) return translate('Downloading… {done}', { done: megabytes(done, language) });
  return translate('Downloading… {done} of {total}', { done: megabytes(done, language), total: megabytes(total, language) });
}

/** The share of the download done, 0 to 1, or null when no bar is shown. */
export function downloadShare(done: number, total: number | null, installing: boolean): number | null {
  if (installing || done === 0 || total === null || total <= 0) return null;
  return Math.min(done / total, 1);
}

export interface FailureTexts {
  title: string;
  head: string;
  body: string;
  tries: string | null;
}

/** What the dialog says after a failed install. */
export function failureTexts(
  stage: FailedStage,
  currentVersion: string | null,
  tries: number,
  language: FormatLanguage = pageLanguage,
): FailureTexts {
  const { translate } = language;
  const asTheyWere = currentVersion
    ? translate('Your catalog and quillmar {version} are as they were.', { version: currentVersion })
    : translate('Your catalog and quillmar on this computer are as they were.');
  const titles: Record<FailedStage, string> = {
    place: translate('This copy can’t update itself'),
    backup: translate('Update stopped'),
    install: translate('The update didn’t download'),
    signature: translate('The update didn’t pass its check'),
  };
  const heads: Record<FailedStage, string> = {
    place: translate('Nothing was installed.'),
    backup: translate('Your catalog couldn’t be backed up, so nothing was installed.'),
    install: translate('Nothing was installed.'),
    signature: translate('The download failed its signature check, so nothing was installed.'),
  };
  const advice: Record<FailedStage, string> = {
    place: translate('Move quillmar into your install folder and update it there, or get the new version from the site.'),
    backup: translate('Check there’s free space on the disk, then try again.'),
    install: translate('Check your internet connection and try again, or get the new version from the site.'),
    signature: translate('Try again, or get the new version from the site.'),
  };
  return {
    title: titles[stage],
    head: heads[stage],
    body: `${asTheyWere} ${advice[stage]}`,
    tries: tries > 1 ? translate('Tried {n} times.', { n: tries }) : null,
  };
}
