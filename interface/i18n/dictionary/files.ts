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
};
