export { translate, translatePlural, translateCount, translateToElements, joinList } from './translate';
export { uiLanguage, uiLocale, getLanguagePref, setLanguagePref, type LanguagePref, type UiLanguage } from './language';
export { installLanguageSetup } from './languageSetup';
export type { Placeholders } from './placeholders';
