// The language the formatting helpers write in: the page's own by default, or
// any other for a caller (or a test) that needs both.
import { uiDictionary } from '../i18n/dictionary';
import { uiLanguage, type UiLanguage } from '../i18n/language';
import { createTranslator, type Translator } from '../i18n/translator';

export interface FormatLanguage extends Translator {
  language: UiLanguage;
  locale: 'en-US' | 'ru-RU';
}

const languages = new Map<UiLanguage, FormatLanguage>();

export function formatLanguage(language: UiLanguage): FormatLanguage {
  let found = languages.get(language);
  if (!found) {
    found = { ...createTranslator(language, uiDictionary), language, locale: language === 'ru' ? 'ru-RU' : 'en-US' };
    languages.set(language, found);
  }
  return found;
}

/** The interface language, read once when the interface loads. */
export const pageLanguage: FormatLanguage = formatLanguage(uiLanguage);
