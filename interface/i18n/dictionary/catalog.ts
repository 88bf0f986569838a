import type { Dictionary } from '../translator';

// The Library table, the status matrix and paint brush, filters, search,
// columns, duplicates and lists.
export const catalog: Dictionary = {
  '{platform}: paint {status}': '{platform}: кисть «{status}»',
  '{n} platform|{n} platforms': ['{n} площадка', '{n} площадки', '{n} площадок'],
};
