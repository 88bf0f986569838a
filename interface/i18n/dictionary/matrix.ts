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

  // The Columns menu and the column items of the heading menus
  'Choose which fields show, and in what order': 'Какие поля показывать и в каком порядке',
  '{shown}/{total}': '{shown}/{total}',
  '{shown} / {total}': '{shown} / {total}',
  Reset: 'Сбросить',
  'Drag to order — the track card follows': 'Перетащите, чтобы упорядочить, — карточка трека следует за этим порядком',
  'Column presets': 'Наборы столбцов',
  '{n} column is hidden to fit the window|{n} columns are hidden to fit the window': [
    '{n} столбец скрыт по ширине окна',
    '{n} столбца скрыты по ширине окна',
    '{n} столбцов скрыто по ширине окна',
  ],
  'Drag a field here': 'Перетащите сюда поле',
  'Show every {zone} column — currently all on': 'Показать все столбцы «{zone}» — сейчас все включены',
  'Show every {zone} column': 'Показать все столбцы «{zone}»',
  'Drag {name}': 'Перетащить «{name}»',
  'On, hidden — window too narrow': 'Включён, но скрыт — окно слишком узкое',
  'Show {name} as a column': 'Показывать «{name}» столбцом',
  'Show as a column in this list': 'Показывать столбцом в этом списке',
  'Columns…': 'Столбцы…',
  'Reset columns': 'Сбросить столбцы',
  'Back to the default order and the default set': 'Вернуть порядок и набор по умолчанию',
  'Hide “{name}”': 'Скрыть «{name}»',
  Technical: 'Техника',
  'Where each track is published': 'Где опубликован каждый трек',
  'What the track is — for filling in': 'Что это за трек — для заполнения',
  'Codes, versions, stems, files': 'Коды, версии, стемы, файлы',
  'Every column': 'Все столбцы',
};
