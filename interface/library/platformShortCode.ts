// A platform's code in the Library header.
import type { Platform } from '../store/catalog/catalogTypes';

/** The trimmed code, else the first three letters of the name in capitals. */
export function platformShortCode(platform: Pick<Platform, 'code' | 'name'>): string {
  const code = (platform.code ?? '').trim();
  return code !== '' ? code : [...platform.name.trim()].slice(0, 3).join('').toUpperCase();
}
