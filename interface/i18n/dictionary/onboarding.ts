import type { Dictionary } from '../translator';

// Getting started: the first-run setup, the start screen, the hints tour and
// the import introduction.
export const onboarding: Dictionary = {
  'Set up quillmar': 'Настройка quillmar',
  'Start with what you have': 'Начните с того, что у вас есть',
  'quillmar keeps one record for every track: what is left to finish, where the files are, and where the track is live.':
    'quillmar ведёт одну запись на каждый трек: что осталось доделать, где лежат файлы и где трек уже опубликован.',
  'Skip setup': 'Пропустить настройку',
  'Where do you upload?': 'Куда вы загружаете треки?',
  'Tick every site you upload to or register with. Each one becomes a column in your table, so you can see where every track is. Pick at least one.':
    'Отметьте все сайты, куда вы загружаете треки или где их регистрируете. Каждый станет столбцом таблицы, и будет видно, где какой трек. Выберите хотя бы один.',
  'Search, or type a platform of your own…': 'Поиск или название своей площадки…',
  'Add “{name}” as your own platform': 'Добавить «{name}» как свою площадку',
  'Nothing matches “{name}”.': 'Ничего не подходит под «{name}».',
  '{n} selected|{n} selected': ['{n} выбрана', '{n} выбраны', '{n} выбрано'],
  'Setting up…': 'Настраиваем…',
  'Add platforms': 'Добавить площадки',
  'Couldn’t add the platforms. Try again.': 'Не удалось добавить площадки. Попробуйте ещё раз.',
  "A track I'm writing": 'Трек, который я пишу',
  "Add a track I'm writing": 'Добавить трек, который я пишу',
  'Next: a working title.': 'Дальше: рабочее название.',
  'A working title is enough.': 'Хватит рабочего названия.',
  'The track goes on your board.': 'Трек попадёт на вашу доску.',
  'Folders of music': 'Папки с музыкой',
  'Add folders of music': 'Добавить папки с музыкой',
  'Next: choose a folder.': 'Дальше: выберите папку.',
  'quillmar lists the tracks it finds. Nothing is moved or renamed.':
    'quillmar перечислит найденные треки. Ничего не перемещается и не переименовывается.',
  'A spreadsheet of my tracks': 'Таблица с моими треками',
  'Import a spreadsheet': 'Импортировать таблицу',
  'Next: choose the file.': 'Дальше: выберите файл.',
  'Google Sheets or Excel.': 'Google Таблицы или Excel.',
  'You see the result before anything is saved.': 'Вы увидите результат до того, как что-то сохранится.',
  'Nothing in the catalog yet. Start with what you have.': 'В каталоге пока пусто. Начните с того, что у вас есть.',
  'Bring your tracks in': 'Добавьте свои треки',
  'None yet. The status matrix — the columns that say where each track is uploaded — has nothing to draw until you name the sites you work with.':
    'Пока ни одной. Матрице статусов — столбцам, которые показывают, куда загружен каждый трек, — нечего рисовать, пока вы не назовёте сайты, с которыми работаете.',
  'Pick your platforms': 'Выберите свои площадки',

  Next: 'Далее',
  'Hints are off. Settings → Appearance → Show hints brings them back.':
    'Подсказки выключены. Включить их снова: Настройки → Оформление → Показывать подсказки.',
  '{pos} of {total}': '{pos} из {total}',
  'Show me': 'Покажите',
  'Bring your tracks in.': 'Добавьте свои треки.',
  'Add a track you are writing, folders of music, or a spreadsheet. When your tracks are in, a short tour shows the window.':
    'Добавьте трек, который пишете, папки с музыкой или таблицу. Когда треки появятся, короткая экскурсия покажет окно.',
  'Add more later.': 'Остальное — потом.',
  'The Add track button is always here. It adds a track by hand, tracks from a folder or another spreadsheet.':
    'Кнопка «Добавить трек» всегда здесь. Она добавляет трек вручную, треки из папки или из другой таблицы.',
  'Your platforms.': 'Ваши площадки.',
  'Stock sites, libraries, distributors: every place you send tracks. Pick them once. Then each track shows its status on every one.':
    'Стоки, библиотеки, дистрибьюторы — все места, куда вы отправляете треки. Выберите их один раз, и у каждого трека будет виден статус на каждой.',
  'Your lists.': 'Ваши списки.',
  'A list is a folder for tracks. Each list has its own platforms. Full Catalog shows all tracks.':
    'Список — это папка для треков. У каждого списка свои площадки. «Весь каталог» показывает все треки.',
  'Each short code is a platform where you upload tracks. Hover over a code to see its full name. You choose the platforms: right-click a list, then Edit list. Or open Settings → Platforms.':
    'Каждый короткий код — площадка, куда вы загружаете треки. Наведите на код, чтобы увидеть полное название. Площадки выбираете вы: правый щелчок по списку, затем «Изменить список». Или Настройки → Площадки.',
  'One row is one track.': 'Одна строка — один трек.',
  'Each dot is its status on that platform. Click a dot to switch between Live and To upload. Right-click it for any other status.':
    'Каждая точка — статус трека на этой площадке. Щелчок по точке переключает «Опубликован» и «Загрузить». Правый щелчок — любой другой статус.',
  'Open a track.': 'Откройте трек.',
  'Click a track’s title to see its card.': 'Щёлкните по названию трека, чтобы увидеть его карточку.',
  'The track card.': 'Карточка трека.',
  'Everything about one track is here: statuses, releases, metadata, files and codes like ISRC.':
    'Здесь всё об одном треке: статусы, релизы, метаданные, файлы и коды вроде ISRC.',
  'Find tracks.': 'Поиск треков.',
  'Search looks through everything on a track. Filters show only the tracks you need: by platform, status, year and more.':
    'Поиск смотрит во всё, что есть у трека. Фильтры оставляют только нужные треки: по площадке, статусу, году и не только.',
  'Your board.': 'Ваша доска.',
  'Each column is a stage of work. Drag a track to the next column when it moves on. The Stages button changes the columns.':
    'Каждый столбец — этап работы. Перетащите трек в следующий столбец, когда он продвинется. Кнопка «Этапы» меняет столбцы.',
  'To-do is what is left to finish. A fix note keeps the exact time in the track. Files shows the project and every version.':
    'В «Сделать» — то, что осталось доделать. Заметка-правка хранит точное время в треке. «Файлы» показывают проект и все версии.',
  'Mark ready.': 'Отметьте готовность.',
  'Press it when the track is finished. The track moves to your catalog. There you mark every platform it goes to.':
    'Нажмите, когда трек закончен. Трек перейдёт в каталог, и там вы отметите все площадки, куда он пойдёт.',
  'It is in your catalog now.': 'Теперь трек в каталоге.',
  'Open Full Catalog to mark where the track goes.': 'Откройте «Весь каталог», чтобы отметить, куда пойдёт трек.',

  'Choose spreadsheet…': 'Выбрать таблицу…',
  "A usual producer's sheet: a row per track, columns for platforms, genre, mood and notes":
    'Обычная таблица продюсера: строка на трек, столбцы для площадок, жанра, настроения и заметок',
  'The same tracks in quillmar: a row per track, a dot per platform': 'Те же треки в quillmar: строка на трек, точка на площадку',
  'The sheet most producers keep will do.': 'Подойдёт таблица, которую ведёт большинство продюсеров.',
  'In quillmar it will be the same, only tidier.': 'В quillmar будет так же, только аккуратнее.',
  'One row is one track. One column is one piece of information: a platform, a genre, a note. If your sheet looks like this, it is ready to import.':
    'Одна строка — один трек. Один столбец — одно сведение: площадка, жанр, заметка. Если ваша таблица выглядит так, её можно импортировать.',
  'A row stays a track. A platform stays a column, only with a dot instead of a word.':
    'Строка остаётся треком. Площадка остаётся столбцом, только вместо слова — точка.',
  '{sheet}, and then {app}': '{sheet}, а затем {app}',
  'What to show': 'Что показать',
  'Your sheet': 'Ваша таблица',
  'In quillmar': 'В quillmar',
};
