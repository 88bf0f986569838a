import type { Dictionary } from '../translator';

// Moved folders: the search, the bar over the Library and the relink review.
export const movedFolders: Dictionary = {
  'The folders of {n} track are not where they were.|The folders of {n} tracks are not where they were.': [
    'Папки {n} трека не там, где были.',
    'Папки {n} треков не там, где были.',
    'Папки {n} треков не там, где были.',
  ],
  'quillmar can’t open some of its files.': 'quillmar не может открыть некоторые его файлы.',
  'quillmar can’t open some of their files.': 'quillmar не может открыть некоторые их файлы.',
  'Found the new folders of {n} track.|Found the new folders of {n} tracks.': [
    'Найдены новые папки {n} трека.',
    'Найдены новые папки {n} треков.',
    'Найдены новые папки {n} треков.',
  ],
  'in “{name}”': 'в «{name}»',
  'in your music folders': 'в ваших папках с музыкой',
  'on {names}': 'на {names}',
  'Couldn’t match the folders. Try again.': 'Не удалось сопоставить папки. Попробуйте ещё раз.',
  'Looking on {name}…': 'Ищем на {name}…',
  '{n} audio files read': 'Прочитано аудиофайлов: {n}',
  'Nothing is relinked until you review them.': 'Ничего не перепривязывается, пока вы их не просмотрите.',
  'quillmar looked on {names} and did not find them.': 'quillmar искал на {names} и не нашёл их.',
  'Moved folders': 'Перемещённые папки',
  'Review moved folders': 'Просмотреть перемещённые папки',
  'Find them': 'Найти их',
};
