import type { Dictionary } from '../translator';

// The import window and engine, the CSV export and clearing the catalogue.
export const importExport: Dictionary = {
  'Kept|Kept': ['Останется', 'Останется', 'Останется'],
  'This is not a file.': 'Это не файл.',
  'This file is larger than 64 MB, too large to read as text.':
    'Этот файл больше 64 МБ — слишком большой, чтобы прочитать его как текст.',
};
