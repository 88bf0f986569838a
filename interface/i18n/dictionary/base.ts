import type { Dictionary } from '../translator';

// The Appearance settings and the nouns every area counts with.
export const base: Dictionary = {
  Appearance: 'Оформление',
  'Preferences are saved on this computer and apply the moment you flip them.':
    'Настройки хранятся на этом компьютере и применяются сразу, как только вы их переключите.',
  Language: 'Язык',
  'The window reloads in the new language.': 'Окно перезагрузится на новом языке.',
  'Same as system': 'Как в системе',
  'Reduce motion': 'Меньше анимации',
  'Turn off panel slides and pop animations. On automatically when your system asks for reduced motion.':
    'Отключает выезд панелей и всплывающие анимации. Включается само, если система просит уменьшить движение.',
  'Your system asks for reduced motion, so this stays on.':
    'Система просит уменьшить движение, поэтому параметр остаётся включённым.',
  'Compact rows': 'Компактные строки',
  'Tighten the track list so more tracks fit on screen at once.':
    'Строки списка треков становятся плотнее, и на экран помещается больше треков.',
  'Status sounds': 'Звуки статусов',
  'Hear a sound when you change a status.': 'Короткий звук при каждой смене статуса.',
  'Show hints': 'Показывать подсказки',
  'A short tour of the window, and the pictures at the start of the import.':
    'Короткая экскурсия по окну и картинки-пояснения в начале импорта.',

  'track|tracks': ['трек', 'трека', 'треков'],
  'version|versions': ['версия', 'версии', 'версий'],
  'stem|stems': ['стем', 'стема', 'стемов'],
  'folder|folders': ['папка', 'папки', 'папок'],
  'file|files': ['файл', 'файла', 'файлов'],
  'project|projects': ['проект', 'проекта', 'проектов'],
  'list|lists': ['список', 'списка', 'списков'],
  'platform|platforms': ['площадка', 'площадки', 'площадок'],
};
