// Headers that name platforms: "Name on Pond5 & Artlist", "Pond5 title".
import { initialsOf, normalizeHeader } from './headers';
import { lookupPlatform } from './platformMatch';
import type { AliasPlatform, ImportTarget, MapContext, MapPlatform } from './targets';

interface PoolPlatform extends MapPlatform {
  /** Null for a platform the import would create. */
  catalogueId: string | null;
}

function poolOf(context: MapContext, suggested: readonly AliasPlatform[]): PoolPlatform[] {
  const pool: PoolPlatform[] = context.platforms.map((platform) => ({ ...platform, catalogueId: platform.id }));
  for (const platform of suggested) {
    const key = normalizeHeader(platform.name);
    if (pool.some((known) => normalizeHeader(known.name) === key)) continue;
    pool.push({ id: `new:${key}`, name: platform.name, code: null, catalogueId: null });
  }
  return pool;
}

function onlyMatch(pool: readonly PoolPlatform[], phrase: string, single: boolean): PoolPlatform | null {
  for (const test of [
    (platform: PoolPlatform) => normalizeHeader(platform.name) === phrase,
    (platform: PoolPlatform) => platform.code !== null && platform.code !== '' && normalizeHeader(platform.code) === phrase,
    (platform: PoolPlatform) => initialsOf(platform.name) === phrase,
  ]) {
    const found = pool.filter(test);
    if (found.length === 1) return found[0];
  }
  return single ? (lookupPlatform(pool, phrase) as PoolPlatform | null) : null;
}

function wordRuns(words: readonly string[], pool: readonly PoolPlatform[]): PoolPlatform[] | null {
  const found: PoolPlatform[] = [];
  let at = 0;
  while (at < words.length) {
    let end = words.length;
    let match: PoolPlatform | null = null;
    while (end > at && !(match = onlyMatch(pool, words.slice(at, end).join(' '), end - at === 1))) end -= 1;
    if (!match) return null;
    found.push(match);
    at = end;
  }
  return found;
}

/** The platforms a text names, longest runs of words first; catalogue ids, or null for a suggested platform. */
export function parsePlatformNames(text: string, context: MapContext, suggested: readonly AliasPlatform[]): AliasPlatform[] {
  const pool = poolOf(context, suggested);
  const words = normalizeHeader(text)
    .split(/[\s,&+]+/)
    .filter((word) => word !== '' && word !== 'and' && word !== 'и');
  let found = words.length > 0 ? wordRuns(words, pool) : null;
  if (!found || found.length === 0) {
    const whole = lookupPlatform(pool, text) as PoolPlatform | null;
    found = whole ? [whole] : [];
  }
  const seen = new Set<string>();
  return found
    .filter((platform) => !seen.has(platform.id) && Boolean(seen.add(platform.id)))
    .map((platform) => ({ name: platform.name, platformId: platform.catalogueId }));
}

const NAME_ON = /^(?:name|title|имя|название) (?:on|at|на|в) (.+)$/;
const PLATFORM_NAME = /^(.+) (?:title|name|название|имя)$/;

/** A name-on-platforms target when the header reads "Name on …" or "… title". */
export function aliasFromHeader(header: string, context: MapContext, suggested: readonly AliasPlatform[]): ImportTarget | null {
  const n = normalizeHeader(header);
  const part = NAME_ON.exec(n)?.[1] ?? PLATFORM_NAME.exec(n)?.[1];
  if (part === undefined) return null;
  const [first, ...also] = parsePlatformNames(part, context, suggested);
  if (!first) return null;
  return also.length > 0 ? { kind: 'alias', ...first, also } : { kind: 'alias', ...first };
}
