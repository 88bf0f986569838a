// The settings list fields, lists and checks in the order the column settings give them.

/** A position the column order does not know comes after every known one. */
export const UNPLACED = 9999;

/** Sorted by the position of each item's column, then by the item's own stored order. */
export function inColumnOrder<T extends { order: number }>(items: readonly T[], columnKeyOf: (item: T) => string, positions: ReadonlyMap<string, number>): T[] {
  const position = (item: T) => positions.get(columnKeyOf(item)) ?? UNPLACED;
  return [...items].sort((a, b) => position(a) - position(b) || a.order - b.order);
}
