// Platforms and their groups: adding, renaming, ordering and deleting.
import type { CatalogDb } from '../db/catalogDb';
import { platformCodeFromName } from '../../fields/platformCode';
import { flag, newId } from '../db/sql';

/** Inserts a platform at the end of its group; a name already taken (same case) fails. Answers its id. */
export async function addPlatform(db: CatalogDb, name: string, groupId: string): Promise<string> {
  const id = newId();
  await db.execute(
    'INSERT INTO platforms (id, name, code, sort_order, group_id, hidden) ' +
      'VALUES (?, ?, ?, (SELECT COALESCE(MAX(sort_order) + 1, 0) FROM platforms WHERE group_id = ?), ?, 0)',
    [id, name, platformCodeFromName(name), groupId, groupId],
  );
  return id;
}

export interface ChosenPlatform {
  name: string;
  group: string;
  code: string;
}

/**
 * Makes sure the chosen platforms exist (by name, without regard to case)
 * in groups of the chosen names, reusing empty groups, and appends them to
 * the list when one is given. Answers the platforms' ids in the given order.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function addChosenPlatforms(
  db: CatalogDb,
  chosen: readonly ChosenPlatform[],
  listId: string | null,
): Promise<string[]> {
  if (chosen.length === 0) return [];
  const groups = await db.select(
    'SELECT g.id, g.name, g.sort_order, (SELECT COUNT(*) FROM platforms p WHERE p.group_id = g.id) AS platforms ' +
      'FROM platform_groups g ORDER BY g.sort_order, g.rowid',
  );
  const emptyGroups = groups.filter((group) => Number(group.platforms) === 0).map((group) => String(group.id));
  const sizes = new Map(groups.map((group) => [String(group.id), Number(group.platforms)]));
  const groupByName = new Map<string, string>();
  for (const group of groups) {
    const key = String(group.name).toLowerCase();
    if (!groupByName.has(key)) groupByName.set(key, String(group.id));
  }
  // An empty group that a chosen name matches stays for that name.
  const taken = new Set(
    chosen.map(({ group }) => groupByName.get(group.toLowerCase())).filter((id): id is string => id !== undefined),
  );
  let nextGroupOrder = groups.reduce((highest, group) => Math.max(highest, Number(group.sort_order)), -1) + 1;
  const groupOfName = new Map<string, string>();
  for (const { group: name } of chosen) {
    const key = name.toLowerCase();
    if (groupOfName.has(key)) continue;
    let groupId = groupByName.get(key);
    if (groupId === undefined) {
      groupId = emptyGroups.find((id) => !taken.has(id));
      if (groupId !== undefined) {
        await db.execute('UPDATE platform_groups SET name = ? WHERE id = ?', [name, groupId]);
      } else {
        groupId = newId();
        await db.execute('INSERT INTO platform_groups (id, name, sort_order) VALUES (?, ?, ?)', [groupId, name, nextGroupOrder++]);
        sizes.set(groupId, 0);
      }
    }
    taken.add(groupId);
    groupOfName.set(key, groupId);
  }
  const ids: string[] = [];
  for (const platform of chosen) {
    const existing = await db.select('SELECT id FROM platforms WHERE name = ? COLLATE NOCASE', [platform.name]);
    if (existing.length > 0) {
      ids.push(String(existing[0].id));
      continue;
    }
    const id = newId();
    const groupId = groupOfName.get(platform.group.toLowerCase())!;
    const position = sizes.get(groupId) ?? 0;
    sizes.set(groupId, position + 1);
    await db.execute('INSERT INTO platforms (id, name, code, sort_order, group_id, hidden) VALUES (?, ?, ?, ?, ?, 0)', [
      id,
      platform.name,
      platform.code.slice(0, 4).toUpperCase(),
      position,
      groupId,
    ]);
    ids.push(id);
  }
  if (listId !== null) {
    const highest = await db.select('SELECT MAX(sort_order) AS top FROM list_platforms WHERE list_id = ?', [listId]);
    let position = highest[0]?.top === null || highest[0]?.top === undefined ? 0 : Number(highest[0].top) + 1;
    for (const id of ids) {
      const added = await db.execute('INSERT OR IGNORE INTO list_platforms (list_id, platform_id, sort_order) VALUES (?, ?, ?)', [
        listId,
        id,
        position,
      ]);
      if (added.rowsAffected > 0) position++;
    }
  }
  return ids;
}

/** Renames a platform; a name another platform has fails. Rejects with the bridge's error. */
export async function renamePlatform(db: CatalogDb, id: string, name: string): Promise<void> {
  await db.execute('UPDATE platforms SET name = ? WHERE id = ?', [name, id]);
}

/** Sets a platform's short code. Rejects with the bridge's error. */
export async function setPlatformCode(db: CatalogDb, id: string, code: string): Promise<void> {
  await db.execute('UPDATE platforms SET code = ? WHERE id = ?', [code, id]);
}

/** Hides a platform from the views, or shows it again. Rejects with the bridge's error. */
export async function setPlatformHidden(db: CatalogDb, id: string, hidden: boolean): Promise<void> {
  await db.execute('UPDATE platforms SET hidden = ? WHERE id = ?', [flag(hidden), id]);
}

/**
 * Deletes a platform with its statuses, past names on it and list rows; releases it published lose it.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function deletePlatform(db: CatalogDb, id: string): Promise<void> {
  await db.execute('DELETE FROM track_platform_status WHERE platform_id = ?', [id]);
  await db.execute('DELETE FROM track_title_history WHERE platform_id = ?', [id]);
  await db.execute('DELETE FROM list_platforms WHERE platform_id = ?', [id]);
  await db.execute('UPDATE releases SET released_by = NULL WHERE released_by = ?', [id]);
  await db.execute('DELETE FROM platforms WHERE id = ?', [id]);
}

/**
 * Group n gets sort order n; its platforms are moved into it and numbered 0, 1, 2 …
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function savePlatformOrder(
  db: CatalogDb,
  groups: ReadonlyArray<{ groupId: string; platformIds: readonly string[] }>,
): Promise<void> {
  for (const [groupOrder, group] of groups.entries()) {
    await db.execute('UPDATE platform_groups SET sort_order = ? WHERE id = ?', [groupOrder, group.groupId]);
    for (const [order, platformId] of group.platformIds.entries()) {
      await db.execute('UPDATE platforms SET group_id = ?, sort_order = ? WHERE id = ?', [group.groupId, order, platformId]);
    }
  }
}

/** Inserts a group after the last one; answers its id. Rejects with the bridge's error. */
export async function addPlatformGroup(db: CatalogDb, name: string): Promise<string> {
  const id = newId();
  await db.execute(
    'INSERT INTO platform_groups (id, name, sort_order) VALUES (?, ?, (SELECT COALESCE(MAX(sort_order) + 1, 0) FROM platform_groups))',
    [id, name],
  );
  return id;
}

/** Renames a group. Rejects with the bridge's error. */
export async function renamePlatformGroup(db: CatalogDb, id: string, name: string): Promise<void> {
  await db.execute('UPDATE platform_groups SET name = ? WHERE id = ?', [name, id]);
}

/**
 * Deletes a group with its platforms; the last group is never deleted.
 * Rejects with the bridge's error; what the statements before the failing one wrote stays.
 */
export async function deletePlatformGroup(db: CatalogDb, id: string): Promise<void> {
  const count = await db.select('SELECT COUNT(*) AS n FROM platform_groups');
  if (Number(count[0]?.n ?? 0) <= 1) return;
  const platforms = await db.select('SELECT id FROM platforms WHERE group_id = ? ORDER BY sort_order', [id]);
  for (const platform of platforms) await deletePlatform(db, String(platform.id));
  await db.execute('DELETE FROM platform_groups WHERE id = ?', [id]);
}

/** The ids of the releases that name one of these platforms as "Released by". Reads only; rejects with the bridge's error. */
export async function releasesOfPlatforms(db: CatalogDb, platformIds: readonly string[]): Promise<Array<{ releaseId: string; platformId: string }>> {
  if (platformIds.length === 0) return [];
  const rows = await db.select<{ id: string; released_by: string }>(
    'SELECT id, released_by FROM releases WHERE released_by IN (SELECT value FROM json_each(?)) ORDER BY id',
    [JSON.stringify(platformIds)],
  );
  return rows.map((row) => ({ releaseId: row.id, platformId: row.released_by }));
}

/** Points each release at its platform again, as an undo of a deletion does. Rejects with the bridge's error; earlier ones stay. */
export async function repointReleases(db: CatalogDb, links: ReadonlyArray<{ releaseId: string; platformId: string }>): Promise<void> {
  for (const { releaseId, platformId } of links) {
    await db.execute('UPDATE releases SET released_by = ? WHERE id = ?', [platformId, releaseId]);
  }
}
