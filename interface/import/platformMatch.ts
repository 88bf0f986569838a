// Platform names as people write them, matched to the catalogue's platforms
// and to the built-in presets: exactly, by code or initials, by a start, by a
// small typo, or by one part of a slash name.
import { initialsOf, normalizeHeader } from './headers';
import { presetPlatformPool, type MapContext, type MapPlatform } from './targets';

const nameOf = (platform: MapPlatform) => normalizeHeader(platform.name);
const codeOf = (platform: MapPlatform) => (platform.code ? normalizeHeader(platform.code) : '');

/** Platforms whose normalised name is the text; when none, those whose normalised code is. */
export function platformsByNameOrCode(pool: readonly MapPlatform[], normalized: string): MapPlatform[] {
  const byName = pool.filter((platform) => nameOf(platform) === normalized);
  return byName.length > 0 ? byName : pool.filter((platform) => codeOf(platform) !== '' && codeOf(platform) === normalized);
}

const onlyOne = (found: readonly MapPlatform[]) => (found.length === 1 ? found[0] : null);

/** The one platform a header names exactly, by name, else by code. */
export function platformByHeader(context: MapContext, header: string): MapPlatform | null {
  const n = normalizeHeader(header);
  if (n === '') return null;
  const byName = context.platforms.filter((platform) => nameOf(platform) === n);
  if (byName.length > 0) return onlyOne(byName);
  return onlyOne(context.platforms.filter((platform) => codeOf(platform) === n));
}

/** By name, by code, by initials, then by a start of the name either way; null when ambiguous. */
export function lookupPlatform(pool: readonly MapPlatform[], text: string): MapPlatform | null {
  const n = normalizeHeader(text);
  if (n === '') return null;
  return (
    pool.find((platform) => nameOf(platform) === n) ??
    pool.find((platform) => (platform.code ?? '').toLowerCase() === n) ??
    onlyOne(pool.filter((platform) => initialsOf(platform.name) === n)) ??
    onlyOne(pool.filter((platform) => nameOf(platform).startsWith(n) || n.startsWith(nameOf(platform))))
  );
}

/** Levenshtein distance, or 3 when the lengths differ by more than 2. */
export function editDistanceCapped(a: string, b: string): number {
  if (Math.abs(a.length - b.length) > 2) return 3;
  let previous = Array.from({ length: b.length + 1 }, (_, j) => j);
  for (let i = 1; i <= a.length; i += 1) {
    const current = [i];
    for (let j = 1; j <= b.length; j += 1) {
      current[j] = Math.min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1));
    }
    previous = current;
  }
  return previous[b.length];
}

const compact = (text: string) => text.replace(/ /g, '');

/** The one platform within a small typo of the text (longer texts allow more), else a plain lookup. */
export function similarPlatform(pool: readonly MapPlatform[], text: string): MapPlatform | null {
  const n = normalizeHeader(text);
  const allowed = n.length >= 8 ? 2 : n.length >= 5 ? 1 : 0;
  if (allowed > 0) {
    const near = pool.filter((platform) => editDistanceCapped(compact(n), compact(nameOf(platform))) <= allowed);
    if (near.length > 1) return null;
    if (near.length === 1) return near[0];
  }
  return n.length >= 3 ? lookupPlatform(pool, n) : null;
}

/** Platforms such as Envato / AudioJungle one of whose slash parts is the text. */
export function slashNamePlatforms(platforms: readonly MapPlatform[], normalized: string): MapPlatform[] {
  return platforms.filter(
    (platform) => platform.name.includes(' / ') && platform.name.split(' / ').some((part) => normalizeHeader(part) === normalized),
  );
}

export type PlatformWordKind = 'exact' | 'similar' | 'preset' | 'unknown';

export interface PlatformWordMatch {
  kind: PlatformWordKind;
  /** The catalogue platform's id; null for a preset or an unknown word. */
  platformId: string | null;
  name: string;
}

/** What a written platform word stands for: a catalogue platform, a preset to create, or nothing known. */
export function classifyPlatformWord(word: string, context: MapContext): PlatformWordMatch {
  const unknown: PlatformWordMatch = { kind: 'unknown', platformId: null, name: word };
  const n = normalizeHeader(word);
  if (n.length < 2) return unknown;
  const exact = platformsByNameOrCode(context.platforms, n);
  if (exact.length > 1) return unknown;
  if (exact.length === 1) return { kind: 'exact', platformId: exact[0].id, name: exact[0].name };
  const similar = similarPlatform(context.platforms, n);
  if (similar) return { kind: 'similar', platformId: similar.id, name: similar.name };
  const presetsNamed = platformsByNameOrCode(presetPlatformPool, n);
  const preset = presetsNamed.length > 0 ? onlyOne(presetsNamed) : similarPlatform(presetPlatformPool, n);
  if (preset && !context.platforms.some((platform) => nameOf(platform) === nameOf(preset))) {
    return { kind: 'preset', platformId: null, name: preset.name };
  }
  const bySlash = slashNamePlatforms(context.platforms, n);
  if (bySlash.length > 1) return unknown;
  if (bySlash.length === 1) return { kind: 'exact', platformId: bySlash[0].id, name: bySlash[0].name };
  if (!preset && slashNamePlatforms(presetPlatformPool, n).length === 1) return { kind: 'preset', platformId: null, name: word };
  return unknown;
}
