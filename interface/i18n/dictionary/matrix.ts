import type { Dictionary } from '../translator';

// The platform status matrix: dots, the set-status popover, the paint brush,
// the bulk status popover, status messages and undo steps, and the Columns menu.
export const matrix: Dictionary = {
  Status: 'Статус',
  'Set platform status': 'Статус на площадке',
  'a track': 'трека',
  'Set {status} on {where} for “{title}”': '«{status}» на {where} для «{title}»',
  'Couldn’t save status — {error}': 'Не удалось сохранить статус — {error}',
  'Couldn’t set those statuses. Nothing was changed.': 'Не удалось поставить статусы. Ничего не изменено.',
  'Couldn’t paint those statuses. Re-reading the matrix.': 'Не удалось закрасить статусы. Перечитываем матрицу.',
  'Couldn’t save those statuses. Some statuses may have been saved — check them before going on.':
    'Не удалось сохранить статусы. Часть из них могла сохраниться — проверьте их, прежде чем продолжать.',
  'Set {status} on {where} for {n} track.|Set {status} on {where} for {n} tracks.': [
    '«{status}» для {n} трека: {where}.',
    '«{status}» для {n} треков: {where}.',
    '«{status}» для {n} треков: {where}.',
  ],
  'Set {status} on {where} for {n} track|Set {status} on {where} for {n} tracks': [
    '«{status}» для {n} трека: {where}',
    '«{status}» для {n} треков: {where}',
    '«{status}» для {n} треков: {where}',
  ],
  'Painted {status} on {n} status cell.|Painted {status} on {n} status cells.': [
    '«{status}» закрашено в {n} ячейке.',
    '«{status}» закрашено в {n} ячейках.',
    '«{status}» закрашено в {n} ячейках.',
  ],
  // The paint brush
  'Show Platforms to paint statuses': 'Покажите «Площадки», чтобы закрашивать статусы',
  'Platforms is hidden by the current width. Hide another column or close details to paint.':
    'Колонка «Площадки» скрыта по ширине окна. Скройте другую колонку или закройте карточку, чтобы закрашивать.',
  'Paint brush unavailable: {reason}': 'Кисть недоступна: {reason}',
  'Paint brush armed: {status}': 'Кисть включена: {status}',
  'Choose paint brush status': 'Выберите статус для кисти',
  'Painting {status}. Drag across status dots.': 'Кисть: {status}. Проведите по точкам статусов.',
  'Paint statuses across the matrix': 'Закрашивать статусы по матрице',
  'Paint status': 'Кисть статусов',
  'Paint with': 'Закрашивать',
  'Turn off': 'Выключить',
  'Brush is on. Turn it off to open a track.': 'Включена кисть. Выключите её, чтобы открыть трек.',

  // The bulk status popover
  'Set status…': 'Статус…',
  'Set a status on the selected tracks': 'Статус для выбранных треков',
  'On which platforms': 'На каких площадках',
  'All in this list': 'Все в этом списке',
  'Set to': 'Поставить',
  'Applying…': 'Применяем…',
  'Pick at least one platform': 'Выберите хотя бы одну площадку',
  'Pick a status': 'Выберите статус',
};
