import type { Dictionary } from '../translator';

// The track card, to-dos and their templates, releases and adding tracks.
export const track: Dictionary = {
  'Added “{name}”': 'Добавлен шаблон «{name}»',
};
