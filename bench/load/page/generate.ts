// Fills an empty catalogue with the benchmark's catalogue through the data
// layer's bulk insert: 10,000 tracks, 40 platforms and a status row for every
// (track, platform) pair, with tags, names, past titles, versions, values,
// releases and board work items in the proportions of a working catalogue.
import type { CatalogDb } from '../../../interface/store/db/catalogDb';
import type { SqlValue } from '../../../interface/store/db/sqlValues';
import { insertChunked } from '../../../interface/store/db/insertChunked';

export const TRACKS = 10_000;
export const PLATFORMS = 40;
const TAGS = 300;
const RELEASES = 800;

const GENRES = ['Ambient', 'Corporate', 'Electronic', 'Hip-Hop / Rap', 'House', 'Lofi / Chill Beats', 'Pop', 'Cinematic'];
const MOODS = ['Calm', 'Bright', 'Epic / Powerful', 'Happy / Cheerful', 'Dark', 'Dreamy'];
const STATUSES = ['uploaded', 'not_uploaded', 'pending', 'rejected', 'not_marked'];

// A fixed seed: every run measures the same catalogue.
let seed = 42;
function random(): number {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}
const pick = <T>(items: readonly T[]): T => items[Math.floor(random() * items.length)];
const hex = (n: number, width: number) => n.toString(16).padStart(width, '0');
const uuid = (kind: number, n: number) => `${hex(kind, 8)}-0000-4000-8000-${hex(n, 12)}`;

const insert = (db: CatalogDb, head: string, group: string, rows: SqlValue[][]) =>
  insertChunked(db, head, group, rows[0]?.length ?? 1, rows);

export async function generateCatalog(db: CatalogDb): Promise<void> {
  const platformIds = Array.from({ length: PLATFORMS }, (_, n) => uuid(1, n));
  await insert(db, 'INSERT INTO platforms (id, name, code, sort_order, group_id) VALUES', '(?, ?, ?, ?, ?)',
    platformIds.map((id, n) => [id, `Platform ${n + 1}`, `P${n + 1}`, n, 'default-group']));
  await insert(db, 'INSERT INTO list_platforms (list_id, platform_id, sort_order) VALUES', '(?, ?, ?)',
    platformIds.map((id, n) => ['stocks', id, n]));

  const trackIds = Array.from({ length: TRACKS }, (_, n) => uuid(2, n));
  await insert(
    db,
    'INSERT INTO tracks (id, title, list_id, stage, catalog_no, catalog_date, year, genre, mood, bpm, durations, description, notes, isrc, added_at, touched_at) VALUES',
    '(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)',
    trackIds.map((id, n) => {
      const working = n % 20 === 0;
      const year = 2015 + (n % 10);
      const date = `${year}-${String(1 + (n % 12)).padStart(2, '0')}-${String(1 + (n % 28)).padStart(2, '0')}`;
      return [
        id,
        `Track ${n} ${pick(MOODS)} ${pick(GENRES)}`,
        n % 50 === 0 ? null : 'stocks',
        working ? 'in_progress' : 'catalog',
        working ? null : `TRK-${String(n).padStart(5, '0')}`,
        n % 30 === 0 ? null : date,
        n % 30 === 0 ? null : year,
        `${pick(GENRES)}, ${pick(GENRES)}`,
        pick(MOODS),
        String(80 + (n % 80)),
        `${2 + (n % 3)}:${String(n % 60).padStart(2, '0')}, 0:30, 0:15`,
        n % 3 === 0 ? `<p>Uplifting&nbsp;track number ${n} with <b>warm</b> pads &amp; strings.</p>` : `Plain description ${n}`,
        n % 4 === 0 ? `Notes for track ${n}` : null,
        n % 2 === 0 ? `USX9P24${String(n).padStart(5, '0')}` : null,
        `2024-01-01 00:00:${String(n % 60).padStart(2, '0')}`,
        `2024-06-01 00:00:${String(n % 60).padStart(2, '0')}`,
      ];
    }),
  );

  await insert(db, 'INSERT INTO track_platform_status (id, track_id, platform_id, status, name_on_platform) VALUES', '(?, ?, ?, ?, ?)',
    trackIds.flatMap((trackId, n) =>
      platformIds.map((platformId, p) => [
        uuid(3, n * PLATFORMS + p),
        trackId,
        platformId,
        pick(STATUSES),
        p === 0 && n % 10 === 0 ? `Published ${n}` : null,
      ]),
    ));

  const tagIds = Array.from({ length: TAGS }, (_, n) => uuid(4, n));
  await insert(db, 'INSERT INTO tags (id, name) VALUES', '(?, ?)', tagIds.map((id, n) => [id, `tag${n}`]));
  await insert(db, 'INSERT OR IGNORE INTO track_tags (track_id, tag_id) VALUES', '(?, ?)',
    trackIds.flatMap((trackId) => [pick(tagIds), pick(tagIds), pick(tagIds)].map((tagId) => [trackId, tagId])));

  await insert(db, 'INSERT INTO track_title_history (id, track_id, platform_id, old_title) VALUES', '(?, ?, ?, ?)',
    trackIds.filter((_, n) => n % 20 === 1).map((trackId, n) => [uuid(5, n), trackId, n % 2 ? platformIds[1] : null, `Old title ${n}`]));

  await insert(db, 'INSERT INTO track_versions (id, track_id, label, kind, path, sort_order) VALUES', '(?, ?, ?, ?, ?, ?)',
    trackIds.flatMap((trackId, n) => [
      [uuid(6, 2 * n), trackId, 'Main', 'version', `/music/track${n}/main.wav`, 0],
      [uuid(6, 2 * n + 1), trackId, 'Stems', 'stem', `/music/track${n}/stems.zip`, 1],
    ]));

  await insert(db, 'INSERT OR IGNORE INTO track_attributes (track_id, list_id, value) VALUES', '(?, ?, ?)',
    trackIds.flatMap((trackId) => [
      [trackId, 'instruments', pick(['Piano', 'Synth', 'Strings', 'Drums'])],
      [trackId, 'energy', pick(['Low', 'Medium', 'High'])],
    ]));

  await insert(db, 'INSERT INTO releases (id, title, kind, upc) VALUES', '(?, ?, ?, ?)',
    Array.from({ length: RELEASES }, (_, n) => [uuid(7, n), `Release ${n}`, 'album', `0${String(n).padStart(11, '0')}`]));
  await insert(db, 'INSERT INTO release_tracks (release_id, track_id, position) VALUES', '(?, ?, ?)',
    Array.from({ length: RELEASES * 2 }, (_, n) => [uuid(7, n >> 1), trackIds[(n * 7) % TRACKS], 1 + (n & 1)]));

  await insert(db, 'INSERT INTO wip_stages (id, name, color, sort_order) VALUES', '(?, ?, ?, ?)',
    ['Idea', 'Writing', 'Mix'].map((name, n) => [uuid(8, n), name, n + 1, n]));
  const working = trackIds.filter((_, n) => n % 20 === 0);
  await insert(db, 'INSERT INTO track_todos (id, track_id, text, done, sort_order) VALUES', '(?, ?, ?, ?, ?)',
    working.flatMap((trackId, n) => [0, 1, 2].map((k) => [uuid(9, 3 * n + k), trackId, `To-do ${k}`, k === 0 ? 1 : 0, k])));
  await insert(db, 'INSERT INTO track_fixes (id, track_id, at_sec, text) VALUES', '(?, ?, ?, ?)',
    working.map((trackId, n) => [uuid(10, n), trackId, 30, `Fix ${n}`]));
}
