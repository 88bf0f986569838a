import { afterEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../testing/memoryStorage';

function memoryStorage(initial: Record<string, string>): MemoryStorage {
  const storage = new MemoryStorage();
  for (const [key, value] of Object.entries(initial)) storage.setItem(key, value);
  return storage;
}

// The language is fixed when the module loads, so each case loads it afresh
// into a page with the given storage and system language.
async function loadPage(stored: Record<string, string> | null, systemLanguages: string[]) {
  const storage = stored && memoryStorage(stored);
  const reload = vi.fn();
  vi.stubGlobal('localStorage', storage ?? undefined);
  vi.stubGlobal('navigator', { languages: systemLanguages, language: systemLanguages[0] });
  vi.stubGlobal('location', { reload });
  vi.resetModules();
  const language = await import('./language');
  return { ...language, storage, reload };
}

describe('the language setting', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('follows the stored setting over the system language', async () => {
    const page = await loadPage({ 'pq.lang': 'en' }, ['ru-RU']);
    expect(page.uiLanguage).toBe('en');
    expect(page.uiLocale).toBe('en-US');
    expect(page.getLanguagePref()).toBe('en');
  });

  it('reads an unknown stored value as the system language', async () => {
    const page = await loadPage({ 'pq.lang': 'de' }, ['ru-RU']);
    expect(page.getLanguagePref()).toBe('system');
    expect(page.uiLanguage).toBe('ru');
    expect(page.uiLocale).toBe('ru-RU');
  });

  it('stores a new language and reloads the page', async () => {
    const page = await loadPage({}, ['en-GB']);
    page.setLanguagePref('ru');
    expect(page.storage?.getItem('pq.lang')).toBe('ru');
    expect(page.reload).toHaveBeenCalledTimes(1);
  });

  it('removes the setting for "system" and does not reload when the language stays', async () => {
    const page = await loadPage({ 'pq.lang': 'ru' }, ['ru-RU']);
    page.setLanguagePref('system');
    expect(page.storage?.getItem('pq.lang')).toBeNull();
    expect(page.reload).not.toHaveBeenCalled();
  });

  it('reloads when "system" means another language than the one shown', async () => {
    const page = await loadPage({ 'pq.lang': 'ru' }, ['en-US']);
    page.setLanguagePref('system');
    expect(page.reload).toHaveBeenCalledTimes(1);
  });

  it('reads "system" and changes nothing without storage', async () => {
    const page = await loadPage(null, ['en-US']);
    expect(page.getLanguagePref()).toBe('system');
    page.setLanguagePref('ru');
    expect(page.reload).not.toHaveBeenCalled();
  });
});
