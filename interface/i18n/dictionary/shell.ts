import type { Dictionary } from '../translator';

// The main window's frame, sidebar, menus, dialogs, the board and the side window.
export const shell: Dictionary = {
  '{list} and {last}': '{list} и {last}',
  'Something went wrong: {error}': 'Что-то пошло не так: {error}',
  Fill: 'Заполнение',
  Focus: 'Фокус',

  // Undo and redo, the undo card and the serial write queue.
  'The change took too long and was stopped. Try again.': 'Изменение заняло слишком много времени и было остановлено. Попробуйте ещё раз.',
  'Nothing to undo.': 'Нечего отменять.',
  'Nothing to redo.': 'Нечего повторять.',
  'Undone: {what}.': 'Отменено: {what}.',
  'Redone: {what}.': 'Повторено: {what}.',
  'Couldn’t undo — {error}': 'Не удалось отменить — {error}',
  'Couldn’t redo — {error}': 'Не удалось повторить — {error}',
  Undo: 'Отменить',
  'Undo ({key})': 'Отменить ({key})',
  paused: 'пауза',
  '{n}s': '{n} с',
};
