import type { Dictionary } from '../translator';

// Music folders, folder scans, relinking and the track card's Files zone.
export const files: Dictionary = {
  'Added {n} track|Added {n} tracks': ['Добавлен {n} трек', 'Добавлено {n} трека', 'Добавлено {n} треков'],
  'Check group': 'Проверить группу',
  Project: 'Проект',
  'Nothing but the name': 'Только название',
  'Couldn’t finish reading “{name}”. Connect the drive and try again.':
    'Не удалось дочитать «{name}». Подключите диск и попробуйте ещё раз.',
  'Moved: {tracks} found again.': 'Перемещено: {tracks} снова найдены.',
  'new file|new files': ['новый файл', 'новых файла', 'новых файлов'],
  'New files in {n} track.|New files in {n} tracks.': ['Новые файлы в {n} треке.', 'Новые файлы в {n} треках.', 'Новые файлы в {n} треках.'],
  'Files gone in {n} track.|Files gone in {n} tracks.': ['Пропали файлы в {n} треке.', 'Пропали файлы в {n} треках.', 'Пропали файлы в {n} треках.'],
  'Files changed in {n} track.|Files changed in {n} tracks.': ['Изменились файлы в {n} треке.', 'Изменились файлы в {n} треках.', 'Изменились файлы в {n} треках.'],
  '{add} and {gone} gone in {title}.': '{title}: {add}, пропало: {gone}.',
  '{add} in {title}.': '{title}: {add}.',
  '{gone} gone from {title}.': '{title}: пропало: {gone}.',
  '{files} changed in {title}.': '{title}: изменилось: {files}.',
  'quillmar read your linked tracks again by the new rule.': 'quillmar заново прочитал привязанные треки по новому правилу.',
  '{n} track got files it was missing.|{n} tracks got files they were missing.': [
    '{n} трек получил недостающие файлы.',
    '{n} трека получили недостающие файлы.',
    '{n} треков получили недостающие файлы.',
  ],
  '{n} file that was not theirs came off.|{n} files that were not theirs came off.': [
    'Отвязан {n} чужой файл.',
    'Отвязано {n} чужих файла.',
    'Отвязано {n} чужих файлов.',
  ],
  'Some files changed their kind.': 'У некоторых файлов сменился вид.',
  'This folder is “{other}”, another track in your catalog. Nothing was linked to “{title}”.':
    'Это папка «{other}», другого трека вашего каталога. К «{title}» ничего не привязано.',
  'Drop the folder of “{title}” itself.': 'Перетащите саму папку «{title}».',
  OK: 'ОК',
  'This folder has files of {n} track. Which one is “{title}”?|This folder has files of {n} tracks. Which one is “{title}”?': [
    'В этой папке файлы {n} трека. Какой из них «{title}»?',
    'В этой папке файлы {n} треков. Какой из них «{title}»?',
    'В этой папке файлы {n} треков. Какой из них «{title}»?',
  ],
  'Track in {name}': 'Трек в папке {name}',
  'Another track in your catalog': 'Другой трек вашего каталога',
  'Also in it: {c} other track of your catalog.|Also in it: {c} other tracks of your catalog.': [
    'Ещё в ней: {c} другой трек вашего каталога.',
    'Ещё в ней: {c} других трека вашего каталога.',
    'Ещё в ней: {c} других треков вашего каталога.',
  ],
  'None of them': 'Ни один из них',
  'This folder is “{other}”, not “{title}”. Link its files to this track?':
    'Это папка «{other}», а не «{title}». Привязать её файлы к этому треку?',
  '{what} in {folder}': '{what} в папке {folder}',
  'These files are linked to “{other}” already. Linking them here gives them to both tracks.':
    'Эти файлы уже привязаны к «{other}». Если привязать их здесь, они будут у обоих треков.',
  'Link to this track': 'Привязать к этому треку',
  'Leave it': 'Не привязывать',
  '{n} file in its folder doesn’t carry the track’s name. Add it as a version?|{n} files in its folder don’t carry the track’s name. Add them as versions?': [
    '{n} файл в его папке не носит названия трека. Добавить его как версию?',
    '{n} файла в его папке не носят названия трека. Добавить их как версии?',
    '{n} файлов в его папке не носят названия трека. Добавить их как версии?',
  ],
  'This file doesn’t carry the track’s name. Add it as a version?|{n} files don’t carry the track’s name. Add them as versions?': [
    '{n} файл не носит названия трека. Добавить его как версию?',
    '{n} файла не носят названия трека. Добавить их как версии?',
    '{n} файлов не носят названия трека. Добавить их как версии?',
  ],
  'Add as a version': 'Добавить как версию',
  'Add as versions': 'Добавить как версии',
  'Leave out': 'Не добавлять',
  'This track has a project: “{current}”. Use “{path}” instead?': 'У этого трека есть проект: «{current}». Взять вместо него «{path}»?',
  'Use the new one': 'Взять новый',
  'Keep the one it has': 'Оставить прежний',
};
