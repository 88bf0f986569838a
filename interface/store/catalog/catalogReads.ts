// Whole-catalogue reads of platforms, groups and lists.
import type { CatalogDb } from '../db/catalogDb';
import type { CatalogList, Platform, PlatformGroup } from './catalogTypes';
import { textOrNull } from '../db/sql';

type PlatformRow = {
  id: string;
  name: string;
  code: string | null;
  sort_order: number;
  group_id: string | null;
  list_id: string | null;
  hidden: number;
};

const PLATFORM_SELECT =
  'SELECT p.id, p.name, p.code, p.sort_order, p.group_id, g.list_id, p.hidden ' +
  'FROM platforms p LEFT JOIN platform_groups g ON g.id = p.group_id';
const PLATFORM_ORDER = ' ORDER BY g.sort_order, p.sort_order';

function platformOf(row: PlatformRow): Platform {
  return {
    id: row.id,
    name: row.name,
    code: textOrNull(row.code),
    sortOrder: Number(row.sort_order),
    groupId: textOrNull(row.group_id),
    listId: textOrNull(row.list_id),
    hidden: Number(row.hidden) === 1,
  };
}

/**
 * The platforms that are not hidden, in group order, then platform order.
 * Reads only; rejects with the bridge's error.
 */
export async function loadVisiblePlatforms(db: CatalogDb): Promise<Platform[]> {
  const rows = await db.select<PlatformRow>(`${PLATFORM_SELECT} WHERE p.hidden = 0${PLATFORM_ORDER}`);
  return rows.map(platformOf);
}

/**
 * Every platform, hidden ones included, in group order, then platform order.
 * Reads only; rejects with the bridge's error.
 */
export async function loadAllPlatforms(db: CatalogDb): Promise<Platform[]> {
  const rows = await db.select<PlatformRow>(PLATFORM_SELECT + PLATFORM_ORDER);
  return rows.map(platformOf);
}

/** The platform groups in their order. Reads only; rejects with the bridge's error. */
export async function loadPlatformGroups(db: CatalogDb): Promise<PlatformGroup[]> {
  const rows = await db.select<{ id: string; name: string; sort_order: number; list_id: string | null }>(
    'SELECT id, name, sort_order, list_id FROM platform_groups ORDER BY sort_order',
  );
  return rows.map((row) => ({
    id: row.id,
    name: row.name,
    sortOrder: Number(row.sort_order),
    listId: textOrNull(row.list_id),
  }));
}

/** The lists in their order, then by name. Reads only; rejects with the bridge's error. */
export async function loadLists(db: CatalogDb): Promise<CatalogList[]> {
  const rows = await db.select<{ id: string; name: string; sort_order: number; archived: number; color: unknown }>(
    'SELECT id, name, sort_order, archived, color FROM lists ORDER BY sort_order, name',
  );
  return rows.map((row) => ({
    id: row.id,
    name: row.name,
    sortOrder: Number(row.sort_order),
    archived: Number(row.archived) === 1,
    color: textOrNull(row.color),
  }));
}

/** List id → its platform ids in the list's own order. Reads only; rejects with the bridge's error. */
export async function loadListPlatformMap(db: CatalogDb): Promise<Record<string, string[]>> {
  const rows = await db.select<{ list_id: string; platform_id: string }>(
    'SELECT list_id, platform_id FROM list_platforms ORDER BY list_id, sort_order, rowid',
  );
  const map: Record<string, string[]> = {};
  for (const row of rows) (map[row.list_id] ??= []).push(row.platform_id);
  return map;
}
