// Texts of the folder findings shown in the interface.
import { translate, translateCount, uiLanguage } from '../i18n';
import type { FoundFiles } from './records';

/** A number with its singular or plural word, in the interface language. */
export function countLabel(n: number, singular: string, plural: string): string {
  return translateCount(n, singular, plural);
}

/** The heading of the group of findings that need an answer. */
export function checkGroupLabel(): string {
  return uiLanguage === 'ru' ? translate('Check group') : 'Check';
}

/** What a finding holds: "Project", its versions and stems, or "Nothing but the name". */
export function findingSummary(files: Pick<FoundFiles, 'projectFile' | 'versions' | 'stems'>): string {
  const parts: string[] = [];
  if (files.projectFile !== null) parts.push(translate('Project'));
  if (files.versions.length > 0) parts.push(countLabel(files.versions.length, 'version', 'versions'));
  if (files.stems.length > 0) parts.push(countLabel(files.stems.length, 'stem', 'stems'));
  return parts.length > 0 ? parts.join(', ') : translate('Nothing but the name');
}
