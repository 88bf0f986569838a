// Which language the interface speaks. The choice is fixed when the page's
// script loads; a change of the setting takes effect by reloading the page.
import { readStored, removeStored, windowStorage, writeStored } from '../shell/storage';

export type UiLanguage = 'en' | 'ru';
export type LanguagePref = UiLanguage | 'system';

export const LANGUAGE_KEY = 'pq.lang';

/** The part of `navigator` the language choice reads. */
export interface LanguageSource {
  readonly languages?: readonly string[];
  readonly language?: string;
}

function pageNavigator(): LanguageSource | undefined {
  return typeof navigator === 'undefined' ? undefined : navigator;
}

/** The system's language: the first preferred one, else the web view's own, else English. */
export function systemLanguage(source: LanguageSource | undefined): UiLanguage {
  const tag = (source?.languages?.[0] || source?.language || 'en').toLowerCase();
  return tag === 'ru' || tag.startsWith('ru-') ? 'ru' : 'en';
}

/** Reads a stored setting: "en" or "ru" as such, anything else (or nothing) as "system". */
export function parseLanguagePref(stored: string | null | undefined): LanguagePref {
  return stored === 'en' || stored === 'ru' ? stored : 'system';
}

export function languageFor(pref: LanguagePref, source: LanguageSource | undefined): UiLanguage {
  return pref === 'system' ? systemLanguage(source) : pref;
}

export function getLanguagePref(): LanguagePref {
  return parseLanguagePref(readStored(LANGUAGE_KEY));
}

/** The language the setting asks for right now (it may differ from `uiLanguage` after a change). */
export function currentSettingLanguage(): UiLanguage {
  return languageFor(getLanguagePref(), pageNavigator());
}

export const uiLanguage: UiLanguage = currentSettingLanguage();
export const uiLocale: 'en-US' | 'ru-RU' = uiLanguage === 'ru' ? 'ru-RU' : 'en-US';

/**
 * Stores the setting ("system" removes it) and reloads the page when the
 * language it asks for is not the one shown. Without storage it does nothing.
 */
export function setLanguagePref(pref: LanguagePref): void {
  if (!windowStorage()) return;
  if (pref === 'system') removeStored(LANGUAGE_KEY);
  else writeStored(LANGUAGE_KEY, pref);
  if (currentSettingLanguage() !== uiLanguage) location.reload();
}
