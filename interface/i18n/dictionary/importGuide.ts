import type { Dictionary } from '../translator';

// The guide over the import window and its "?" button.
export const importGuide: Dictionary = {
  // The guide over the import window and its "?" button.
  'How the import works': 'Как устроен импорт',
  'Guide to the import window': 'Путеводитель по окну импорта',
  'This is the import window.': 'Это окно импорта.',
  'Let me show you what is what. After that it is all simple.': 'Покажу, что здесь что. Дальше всё просто.',
  'How many tracks, and where.': 'Сколько треков и куда.',
  'The file has {n} new track. It goes to the list {list}.|The file has {n} new tracks. They go to the list {list}.': [
    'В файле {n} новый трек. Он попадёт в список {list}.',
    'В файле {n} новых трека. Они попадут в список {list}.',
    'В файле {n} новых треков. Они попадут в список {list}.',
  ],
  'The file has no new tracks. The list for them is {list}.': 'В файле нет новых треков. Список для них — {list}.',
  'Click Change list to pick another list or make a new one.': 'Нажмите «Сменить список», чтобы выбрать другой список или создать новый.',
  'This track is already there.|These tracks are already there.': ['Этот трек уже есть.', 'Эти треки уже есть.', 'Эти треки уже есть.'],
  '{n} track from the file is already in your catalog.|{n} tracks from the file are already in your catalog.': [
    '{n} трек из файла уже есть в вашем каталоге.',
    '{n} трека из файла уже есть в вашем каталоге.',
    '{n} треков из файла уже есть в вашем каталоге.',
  ],
  'Right now it is skipped, and its row is grey. Click Change to fill in its empty fields or to add it again.|Right now they are skipped, and their rows are grey. Click Change to fill in their empty fields or to add them again.': [
    'Сейчас он пропускается, и его строка серая. Нажмите «Изменить», чтобы заполнить его пустые поля или добавить его ещё раз.',
    'Сейчас они пропускаются, и их строки серые. Нажмите «Изменить», чтобы заполнить их пустые поля или добавить их ещё раз.',
    'Сейчас они пропускаются, и их строки серые. Нажмите «Изменить», чтобы заполнить их пустые поля или добавить их ещё раз.',
  ],
  'Right now its empty fields are filled in from the file. Click Change to skip it or to add it again.|Right now their empty fields are filled in from the file. Click Change to skip them or to add them again.': [
    'Сейчас его пустые поля заполняются из файла. Нажмите «Изменить», чтобы пропустить его или добавить ещё раз.',
    'Сейчас их пустые поля заполняются из файла. Нажмите «Изменить», чтобы пропустить их или добавить ещё раз.',
    'Сейчас их пустые поля заполняются из файла. Нажмите «Изменить», чтобы пропустить их или добавить ещё раз.',
  ],
  'Right now it is added again as a new track. Click Change to skip it or to fill in its empty fields.|Right now they are added again as new tracks. Click Change to skip them or to fill in their empty fields.': [
    'Сейчас он добавляется ещё раз как новый трек. Нажмите «Изменить», чтобы пропустить его или заполнить его пустые поля.',
    'Сейчас они добавляются ещё раз как новые треки. Нажмите «Изменить», чтобы пропустить их или заполнить их пустые поля.',
    'Сейчас они добавляются ещё раз как новые треки. Нажмите «Изменить», чтобы пропустить их или заполнить их пустые поля.',
  ],
  'This is your sheet.': 'Это ваша таблица.',
  'These are the first rows of the file, as they are. Each row becomes a track.': 'Это первые строки файла, как они есть. Каждая строка станет треком.',
  'The name comes from the {col} column.': 'Название берётся из столбца «{col}».',
  'No column gives the name yet.': 'Пока ни один столбец не даёт название.',
  'Here your sheet meets quillmar.': 'Здесь ваша таблица встречается с quillmar.',
  'On top is the column name from your sheet. Under it is what it becomes in quillmar. quillmar worked out almost all of it by itself.':
    'Сверху — название столбца из вашей таблицы. Под ним — чем он станет в quillmar. Почти всё quillmar разобрал сам.',
  'For example, a platform.': 'Например, площадка.',
  'The {col} column became the platform {name}.': 'Столбец «{col}» стал площадкой {name}.',
  'Your marks became its dots: {pairs}.': 'Ваши отметки стали её точками: {pairs}.',
  'Your marks became its dots.': 'Ваши отметки стали её точками.',
  '{word} is {status}': '{word} — это {status}',
  'The same goes for every platform in the file.': 'Так же и с каждой площадкой в файле.',
  'Or a list.': 'Или список.',
  'Or a field.': 'Или поле.',
  'The {col} column became the {name} list. Each word is a separate tag on the track card. Later you can search and pick tracks by them.':
    'Столбец «{col}» стал списком {name}. Каждое слово — отдельная метка в карточке трека. Потом по ним можно искать и отбирать треки.',
  'The {col} column became the {name} field on the track card.': 'Столбец «{col}» стал полем {name} в карточке трека.',
  'Yellow means your decision is needed.': 'Жёлтый значит, что нужно ваше решение.',
  'In this {n} column quillmar is not sure. Look at it yourself. The Look at {n} column button takes you through it.|In these {n} columns quillmar is not sure. Look at them yourself. The Look at {n} columns button takes you through them one by one.': [
    'В {n} столбце quillmar не уверен. Посмотрите его сами. Кнопка «Посмотреть {n} столбец» проведёт вас к нему.',
    'В этих {n} столбцах quillmar не уверен. Посмотрите их сами. Кнопка «Посмотреть {n} столбца» проведёт вас по ним по очереди.',
    'В этих {n} столбцах quillmar не уверен. Посмотрите их сами. Кнопка «Посмотреть {n} столбцов» проведёт вас по ним по очереди.',
  ],
  'Choose what the column becomes.': 'Выберите, чем станет столбец.',
  'quillmar suggests an option and says why.': 'quillmar предлагает вариант и объясняет почему.',
  'Pick the right one, then click Finish.': 'Выберите подходящий и нажмите «Закончить».',
  'Pick the right one, and Next column opens the next yellow column.': 'Выберите подходящий, и «Следующий столбец» откроет следующий жёлтый столбец.',
  'Any other column changes the same way: click its name.': 'Любой другой столбец меняется так же: нажмите на его название.',
  'Import.': 'Импорт.',
  'When no yellow columns are left, the button turns yellow. Click it, and the tracks appear in your catalog.':
    'Когда жёлтых столбцов не останется, кнопка станет жёлтой. Нажмите её, и треки появятся в вашем каталоге.',
  'All columns are worked out. Click Import, and the tracks appear in your catalog.': 'Все столбцы разобраны. Нажмите «Импортировать», и треки появятся в вашем каталоге.',
  'You can open this guide again with the “?” button.': 'Этот путеводитель можно открыть снова кнопкой «?».',
};
