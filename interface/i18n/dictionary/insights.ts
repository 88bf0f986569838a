import type { Dictionary } from '../translator';

// The Insights view.
export const insights: Dictionary = {
  'In catalog': 'В каталоге',
  'Written in {year}': 'Написано в {year}',
  Summary: 'Сводка',
  'Tracks written': 'Написано треков',
  'Previous year': 'Предыдущий год',
  'Next year': 'Следующий год',
  Granularity: 'Шаг',
  Month: 'Месяц',
  'Nothing added in {year}.': 'В {year} ничего не добавлено.',
  'No dated tracks yet.': 'Треков с датой пока нет.',
  'Tracks with no date — open them to assign one': 'Треки без даты — откройте их, чтобы её указать',
  'Undated · {n}': 'Без даты · {n}',
  'Coverage by platform': 'Охват по площадкам',
  'No platforms yet.': 'Площадок пока нет.',
  'Open {key} by month ({count})': 'Открыть {key} по месяцам ({count})',
  '{label}: {n} — open months': '{label}: {n} — открыть месяцы',
  'Tracks written by month in {year}': 'Треки по месяцам за {year}',
  'Tracks written per year': 'Треки по годам',
  Total: 'Всего',
};
