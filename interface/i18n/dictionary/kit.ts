import type { Dictionary } from '../translator';

// The shared kit: menus, confirm dialogs, copying, card rows, the picker and
// the moved-folder review texts.
export const kit: Dictionary = {
  Cancel: 'Отмена',
  Delete: 'Удалить',
  Copy: 'Копировать',
  Copied: 'Скопировано',
  'Copy {label}': 'Копировать: {label}',
  '{label} copied': '{label}: скопировано',
  'Couldn’t copy — clipboard unavailable': 'Не удалось скопировать — буфер обмена недоступен',
  'Copy value': 'Копировать значение',
  'Clear field': 'Очистить поле',
  'This field is empty.': 'Поле пустое.',
  '+ New “{name}”': '+ Новое «{name}»',
  Found: 'Найдены',
  'Not found': 'Не найдены',
  'Found in no places': 'Не найдено ни в одном месте',
  'Found in one place': 'Найдено в одном месте',
  'Found in two places': 'Найдено в двух местах',
  'Found in three places': 'Найдено в трёх местах',
  'Found in four places': 'Найдено в четырёх местах',
  'Found in five places': 'Найдено в пяти местах',
  'Found in six places': 'Найдено в шести местах',
  'Found in seven places': 'Найдено в семи местах',
  'Found in eight places': 'Найдено в восьми местах',
  'Found in nine places': 'Найдено в девяти местах',
  'Found in {n} place|Found in {n} places': ['Найдено в {n} месте', 'Найдено в {n} местах', 'Найдено в {n} местах'],
  'The folder has a new number.': 'У папки новый номер.',
  'The folder has a new name.': 'У папки новое имя.',
  'An archive’s name fits another track too.': 'Имя архива подходит и другому треку.',
  'Was: {path}': 'Было: {path}',
};
