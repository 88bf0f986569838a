import type { Dictionary } from '../translator';

// Music folders, folder scans, relinking and the track card's Files zone.
export const files: Dictionary = {
  'Added {n} track|Added {n} tracks': ['Добавлен {n} трек', 'Добавлено {n} трека', 'Добавлено {n} треков'],
  'Check group': 'Проверить группу',
  Project: 'Проект',
  'Nothing but the name': 'Только название',
};
