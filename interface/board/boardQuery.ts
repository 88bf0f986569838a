// The board's search text, kept with the Library's list filters under its own key.
import { emptyListFilter, loadListFilters, saveListFilters } from '../library/filters/listFilters';

export const BOARD_FILTER_KEY = 'in_progress';

export function savedBoardQuery(): string {
  return loadListFilters().get(BOARD_FILTER_KEY)?.query ?? '';
}

export function saveBoardQuery(query: string): void {
  const filters = loadListFilters();
  filters.set(BOARD_FILTER_KEY, { ...(filters.get(BOARD_FILTER_KEY) ?? emptyListFilter()), query });
  saveListFilters(filters);
}
