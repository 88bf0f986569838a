import type { Dictionary } from '../translator';

// The main window's frame, sidebar, menus, dialogs, the board and the side window.
export const shell: Dictionary = {
  '{list} and {last}': '{list} и {last}',
  'Something went wrong: {error}': 'Что-то пошло не так: {error}',
  Fill: 'Заполнение',
  Focus: 'Фокус',
};
