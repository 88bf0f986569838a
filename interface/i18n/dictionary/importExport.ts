import type { Dictionary } from '../translator';

// The import window and engine, the CSV export and clearing the catalogue.
export const importExport: Dictionary = {
  'Kept|Kept': ['Останется', 'Останется', 'Останется'],
};
