import type { Dictionary } from '../translator';

// The Library table, the status matrix and paint brush, filters, search,
// columns, duplicates and lists.
export const catalog: Dictionary = {
  '{platform}: paint {status}': '{platform}: кисть «{status}»',
  '{n} platform|{n} platforms': ['{n} площадка', '{n} площадки', '{n} площадок'],

  // The catalogue load: where a search hit was found, and attribute names.
  'a platform': 'площадке',
  'on {name}': 'на {name}',
  'once on {name}': 'раньше на {name}',
  'past title': 'прежнее название',
  'in to-do': 'в задачах',
  'in fix': 'в правках',
  'in genre': 'в жанре',
  'in subgenre': 'в поджанре',
  'in mood': 'в настроении',
  'in use case': 'в применении',
  'in tag': 'в теге',
  'in description': 'в описании',
  'in notes': 'в заметках',
  'in release': 'в релизе',
  'in {field}': 'в поле «{field}»',
  'a field': 'неизвестное',
  Instruments: 'Инструменты',
  Vocals: 'Вокал',
  Energy: 'Энергия',
  Character: 'Характер',
  Era: 'Эпоха',
  // Folding the journal in before a copy.
  'the catalog was mid-write, so its journal could not be folded in':
    'каталог был в процессе записи, поэтому его журнал не удалось влить в файл',
};
