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
