// What the sidebar's rows show: which lists, their counts and colours.
import { listColorOf, neutralColor } from '../../fields/listColours';
import type { CatalogList } from '../../store/catalog/catalogTypes';

export interface ListRow {
  list: CatalogList;
  count: number;
  /** The row's colour, or null for the neutral grey. */
  color: string | null;
}

export interface SidebarLists {
  shown: ListRow[];
  archived: ListRow[];
}

/** Lists in sort order, split into shown and archived, with their counts and colours. */
export function sidebarLists(lists: readonly CatalogList[], counts: ReadonlyMap<string, number>): SidebarLists {
  const colorOf = listColorOf(lists);
  const ordered = [...lists].sort((a, b) => a.sortOrder - b.sortOrder);
  const rows = ordered.map((list) => {
    const color = colorOf(list.id);
    return { list, count: counts.get(list.id) ?? 0, color: color.toLowerCase() === neutralColor ? null : color };
  });
  return { shown: rows.filter((row) => !row.list.archived), archived: rows.filter((row) => row.list.archived) };
}
