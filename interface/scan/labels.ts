// Texts of the folder findings shown in the interface.
import { translate, translateCount, uiLanguage } from '../i18n';

/** A number with its singular or plural word, in the interface language. */
export function countLabel(n: number, singular: string, plural: string): string {
  return translateCount(n, singular, plural);
}

/** The heading of the group of findings that need an answer. */
export function checkGroupLabel(): string {
  return uiLanguage === 'ru' ? translate('Check group') : 'Check';
}
