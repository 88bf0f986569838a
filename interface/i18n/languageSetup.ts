import { LANGUAGE_KEY, currentSettingLanguage, uiLanguage } from './language';

/**
 * Marks the page with the language in force and reloads it when another
 * window changes the setting to a different language. A window's own change
 * goes through `setLanguagePref`, which reloads it directly: storage events
 * reach only the other pages.
 */
export function installLanguageSetup(): void {
  document.documentElement.lang = uiLanguage;
  window.addEventListener('storage', (event) => {
    // A null key means the whole storage was cleared, the setting with it.
    if (event.key !== LANGUAGE_KEY && event.key !== null) return;
    if (currentSettingLanguage() !== uiLanguage) location.reload();
  });
}
