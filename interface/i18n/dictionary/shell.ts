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

  // The main window's frame and views.
  'Opening the catalog…': 'Открываем каталог…',
  'The catalog could not be opened.': 'Не удалось открыть каталог.',
  'Details panel': 'Панель трека',
  'Hide details panel (⇧Tab)': 'Скрыть панель трека (⇧Tab)',
  'Show details panel (⇧Tab)': 'Показать панель трека (⇧Tab)',
  'In progress': 'В работе',
  Insights: 'Обзор',
  Releases: 'Релизы',
  'release|releases': ['релиз', 'релиза', 'релизов'],
  'All tracks': 'Все треки',
  List: 'Список',

  // The sidebar.
  Navigation: 'Навигация',
  'Add track': 'Добавить трек',
  'New track': 'Новый трек',
  'Tracks from a folder…': 'Треки из папки…',
  'Import a table…': 'Импорт таблицы…',
  '{name} — archived': '{name} — в архиве',
  'Expand sidebar (Tab)': 'Развернуть боковую панель (Tab)',
  'Collapse sidebar (Tab)': 'Свернуть боковую панель (Tab)',
  'Full Catalog': 'Весь каталог',
  'Full Catalog — all tracks': 'Весь каталог — все треки',
  'Duplicate names in the catalog — open Full Catalog to resolve': 'В каталоге есть повторяющиеся названия — откройте весь каталог, чтобы разобраться',
  'Unfiled — tracks with no list yet. Open one and mark it ready to file it.':
    'Без списка — треки, которые ещё не в списке. Откройте трек и отметьте его готовым, чтобы разложить.',
  'New list': 'Новый список',
  'New list — name it and pick its platforms': 'Новый список — назовите его и выберите площадки',
  Archive: 'Архив',
  'Expand Archive': 'Развернуть архив',
  'Collapse Archive': 'Свернуть архив',
  'Releases — albums, EPs, singles and packs': 'Релизы — альбомы, EP, синглы и паки',
  Settings: 'Настройки',

  // The commands of the shortcut table.
  'Search tracks': 'Поиск треков',
  'Full catalog': 'Весь каталог',
  'Duplicate names': 'Повторяющиеся названия',
  'Sidebar — open and put away': 'Боковая панель — открыть и убрать',
  'Track panel — open and put away': 'Панель трека — открыть и убрать',
  'Collapse sidebar': 'Свернуть боковую панель',
  Columns: 'Столбцы',
  'Focus window': 'Окно «Фокус»',
  'Fill window': 'Окно «Заполнение»',
  'Interface bigger': 'Интерфейс крупнее',
  'Interface smaller': 'Интерфейс мельче',
  'Interface actual size': 'Интерфейс в обычном размере',
  'Select all visible': 'Выбрать все видимые',
  'Duplicate track': 'Дублировать трек',
  'Delete track': 'Удалить трек',
  'Move to next stage': 'На следующий этап',
  'Move to previous stage': 'На предыдущий этап',
  'Move up': 'Выше',
  'Move down': 'Ниже',
  Redo: 'Повторить',
  'Import spreadsheet': 'Импорт таблицы',
  'Add tracks from folder': 'Добавить треки из папки',
  Export: 'Экспорт',
  'Back up now': 'Сделать копию сейчас',
  'Play and pause': 'Воспроизведение и пауза',
  'Back 5 seconds': 'Назад на 5 секунд',
  'Forward 5 seconds': 'Вперёд на 5 секунд',
  'Next version': 'Следующая версия',
  'Previous version': 'Предыдущая версия',
  'Next track': 'Следующий трек',
  'Previous track': 'Предыдущий трек',
  'Hide and show the player': 'Скрыть и показать плеер',

  // Commands, backups and notices of the main window.
  'There is no backup from this launch — making the copy failed. Your catalog itself is fine.':
    'Копии при этом запуске нет — сделать её не удалось. С самим каталогом всё в порядке.',
  'See why': 'Почему',
  'Window is too narrow — the sidebar stays collapsed.': 'Окно слишком узкое — боковая панель остаётся свёрнутой.',
  'Backup saved, but {reason} — it may be missing the last minutes of work.':
    'Копия сохранена, но {reason} — в ней может не быть последних минут работы.',
  'Backup saved on this computer — your other folder isn’t reachable right now.':
    'Копия сохранена на этом компьютере — вторая папка сейчас недоступна.',
  'Backup saved — here and in your folder.': 'Копия сохранена — здесь и в вашей папке.',
  'Backup saved on this computer.': 'Копия сохранена на этом компьютере.',
  'Backup failed: {error}': 'Не удалось сделать копию: {error}',
  'Open the catalog first.': 'Сначала откройте каталог.',
  'Couldn’t open the site — {error}': 'Не удалось открыть сайт — {error}',

  // Appearance.
  'Interface size': 'Размер интерфейса',
  '{zoom} percent': '{zoom} процентов',
  'Interface size — {zoom}%  ·  {keys}': 'Размер интерфейса — {zoom}%  ·  {keys}',
  'Interface size — {zoom}%': 'Размер интерфейса — {zoom}%',

  // Folders dropped on the window and the side window.
  'Drop a file on a track’s card. A folder dropped here shows what quillmar finds in it.':
    'Файл перетащите на карточку трека. Если перетащить сюда папку, покажем, что quillmar в ней нашёл.',
  'Drop the folder to add tracks from it': 'Отпустите папку, чтобы добавить из неё треки',
  'You see what quillmar finds before anything is added. To give files to one track, drop them on its card.':
    'Сначала вы увидите, что нашёл quillmar, и только потом что-то добавится. Чтобы отдать файлы одному треку, перетащите их на его карточку.',
  'Couldn’t set that status. Nothing was changed.': 'Не удалось поставить этот статус. Ничего не изменилось.',
  'Couldn’t open that window — {error}': 'Не удалось открыть это окно — {error}',

  // The menu of a list row.
  'Add track here': 'Добавить трек сюда',
  'Edit list…': 'Изменить список…',
  'Rename it and pick its platforms': 'Переименовать и выбрать площадки',
  'Open in Focus window': 'Открыть в окне «Фокус»',
  'Nothing in it to work through yet.': 'Здесь пока нечего разбирать.',
  'Export list…': 'Экспорт списка…',
  'The list is empty.': 'Список пуст.',
  'Move out of Archive': 'Вернуть из архива',
  'Archive list': 'В архив',
  'Tucks it away — the tracks stay put': 'Убирает список с глаз — треки остаются на месте',
  'Delete list': 'Удалить список',
  'Delete list and its {n} track|Delete list and its {n} tracks': [
    'Удалить список и его {n} трек',
    'Удалить список и его {n} трека',
    'Удалить список и его {n} треков',
  ],
  'This is your only list — a track has to live in one.': 'Это ваш единственный список — треку нужно где-то жить.',
  'The tracks in it are deleted too.': 'Треки в нём тоже удалятся.',
  'Couldn’t change that list — {error}': 'Не удалось изменить этот список — {error}',
  'Couldn’t save the order of the lists — {error}': 'Не удалось сохранить порядок списков — {error}',

  // Starting imports and folder scans, versions and perf mode.
  'Updated to {version}. What’s new — Settings → About': 'Обновлено до {version}. Что нового — Настройки → О программе',
  'rows {n}': 'строк {n}',
  'nodes {n}': 'узлов {n}',
  'commit {ms} ms': 'отрисовка {ms} мс',
  'load {ms} ms · {rows} rows': 'загрузка {ms} мс · {rows} строк',
  'load —': 'загрузка —',
  'Import tracks from a spreadsheet': 'Импорт треков из таблицы',
  Spreadsheets: 'Таблицы',
  "Could not read that file. Check that it's a CSV or Excel workbook.": 'Не удалось прочитать файл. Проверьте, что это CSV или книга Excel.',
  'Choose the folder your tracks live in': 'Выберите папку, где лежат ваши треки',
  'Could not open that folder.': 'Не удалось открыть эту папку.',
  'Keep watching this folder?': 'Следить за этой папкой?',
  'quillmar then shows new renders from it. It also tells you when its drive is not connected.':
    'Тогда quillmar будет показывать новые рендеры из неё и сообщать, когда её диск не подключён.',
  'Keep watching': 'Следить',
  'Not now': 'Не сейчас',
  'Couldn’t add that folder. Check the drive is connected, then try again in Settings → Files.':
    'Не удалось добавить папку. Проверьте, что диск подключён, и попробуйте снова в Настройки → Файлы.',
};
