// The Platforms tab's arrangement: groups in order, each with its platform
// ids in order, and the moves a drag makes on it.
import type { Platform, PlatformGroup } from '../../store/catalog/catalogTypes';

export interface BoardGroup {
  id: string;
  name: string;
  platformIds: string[];
}

/** Groups in their order with their platforms; a platform whose group does not exist goes into the first group. */
export function arrangePlatforms(groups: readonly PlatformGroup[], platforms: readonly Platform[]): BoardGroup[] {
  const board = groups.map((group) => ({ id: group.id, name: group.name, platformIds: [] as string[] }));
  const byId = new Map(board.map((group) => [group.id, group]));
  for (const platform of platforms) {
    const group = (platform.groupId !== null ? byId.get(platform.groupId) : undefined) ?? board[0];
    group?.platformIds.push(platform.id);
  }
  return board;
}

export function groupOfPlatform(board: readonly BoardGroup[], platformId: string): BoardGroup | undefined {
  return board.find((group) => group.platformIds.includes(platformId));
}

/**
 * The platform moved into the target group at the place of `overPlatformId`
 * (at the end when null or not in that group). The board is unchanged when
 * the platform or the group is unknown.
 */
export function movePlatform(board: readonly BoardGroup[], platformId: string, targetGroupId: string, overPlatformId: string | null): BoardGroup[] {
  if (!groupOfPlatform(board, platformId) || !board.some((group) => group.id === targetGroupId)) return [...board];
  const without = board.map((group) => ({ ...group, platformIds: group.platformIds.filter((id) => id !== platformId) }));
  return without.map((group) => {
    if (group.id !== targetGroupId) return group;
    const ids = [...group.platformIds];
    const originalTarget = board.find((other) => other.id === targetGroupId)!;
    const overAt = overPlatformId === null ? -1 : originalTarget.platformIds.indexOf(overPlatformId);
    // Within one group the platform takes the place of the one it was dropped on.
    const at = overAt < 0 ? ids.length : Math.min(overAt, ids.length);
    ids.splice(at, 0, platformId);
    return { ...group, platformIds: ids };
  });
}

/** The group moved to the place of the group it was dropped on. */
export function moveGroup(board: readonly BoardGroup[], groupId: string, overGroupId: string): BoardGroup[] {
  const from = board.findIndex((group) => group.id === groupId);
  const to = board.findIndex((group) => group.id === overGroupId);
  if (from < 0 || to < 0 || from === to) return [...board];
  const next = [...board];
  const [moved] = next.splice(from, 1);
  next.splice(to, 0, moved);
  return next;
}

/** The whole order, as it is saved. */
export function boardOrder(board: readonly BoardGroup[]): Array<{ groupId: string; platformIds: string[] }> {
  return board.map((group) => ({ groupId: group.id, platformIds: [...group.platformIds] }));
}
